#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The documents of one series (the mode's prefix and digit) in number order. Each move is one
// lookup on the header table's number index, so a window steps through a long series as quickly
// as through a short one; nothing holds the whole list.
namespace backoffice {

class DocumentSeries {
public:
    DocumentSeries() = default;
    DocumentSeries(const QSqlDatabase &db, int mode, const QString &prefix);

    QString key() const { return key_; }
    // Each answer is nothing when the read failed, an empty text when there is no such document.
    std::optional<QString> first() const;
    std::optional<QString> last() const;
    std::optional<QString> after(const QString &number) const;
    std::optional<QString> before(const QString &number) const;
    std::optional<int> count() const;
    // The document at a 0-based position in number order.
    std::optional<QString> at(int position) const;
    // number when the series still holds it; otherwise the series' first document (its newest with
    // newest), or an empty text when it holds none. Nothing when a read failed.
    std::optional<QString> storedOr(const QString &number, bool newest) const;

private:
    // The first (or, newestFirst, the last) number above lower and below upper; a null bound is the
    // series' own.
    std::optional<QString> one(const QString &lower, const QString &upper, bool newestFirst) const;

    QSqlDatabase db_;
    QString table_;
    QString key_;
    QString upper_; // the first text past every number of the series
};

struct DocumentHeader;

// The header a window shows: the wanted document, or the newest of the series when none is wanted;
// an empty header when there is none or the read failed.
DocumentHeader ShownHeader(const QSqlDatabase &db, int mode, const QString &wanted, const DocumentSeries &series);

} // namespace backoffice
