#include "reports/engine/sortedlistingparts.h"

#include "core/rowscan.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <vector>

// The sorted listing itself: its rows read back in the listing's order, a page at a time from the database for
// the screen, or one after another from the carried values for a print.
namespace sortedlisting {

namespace {

using listingruns::RowPair;

class SortedListing final : public ReportListing {
public:
    SortedListing(const SortedListingPlan &plan, ListingOrder order)
        : connection_(plan.db.connectionName()), pageSql_(plan.pageSql), fields_(plan.fields), rowOf_(plan.rowOf),
          pageColumns_(plan.pageColumns), widest_(plan.widest), language_(plan.language), order_(std::move(order)) {
        // Where a listing that carries some of the page's columns holds each of them, -1 for one it does not.
        if (order_.carried() && !plan.carriedColumns.isEmpty()) {
            carriedAt_.assign(
                std::size_t(*std::max_element(plan.carriedColumns.begin(), plan.carriedColumns.end())) + 1, -1);
            for (int k = 0; k < int(plan.carriedColumns.size()); ++k)
                carriedAt_[std::size_t(plan.carriedColumns.at(k))] = k;
        }
    }

    QStringList fields() const override { return fields_; }
    int rowCount() const override { return int(order_.size()); }
    bool readRows(int first, int count, DataTable *out, QString *error = nullptr) const override;
    bool visitRows(int first, int count, const RowVisitor &visit, QString *error = nullptr) const override;
    void keepStatements(bool keep) const override;
    bool linesGone() const override { return linesGone_; }
    const ListingWidest *widest() const override { return widest_.get(); }

private:
    struct Wanted {
        RowPair pair;
        int at;
        bool operator<(const Wanted &o) const { return pair < o.pair; }
    };
    // The rows from .. to - 1 sorted by rowid, and the page statement's text and values that read them.
    bool wantedOf(int from, int to, std::vector<Wanted> *wanted, QString *sql, QVariantList *binds,
                  QString *error) const;
    bool readChunk(const QSqlDatabase &db, int from, int to, DataTable *out, QString *error) const;
    bool visitChunk(const QSqlDatabase &db, int from, int to, const RowVisitor &visit, bool *stopped,
                    QString *error) const;
    bool visitCarried(int from, int to, const RowVisitor &visit, QString *error) const;
    QString keptSql(QVariantList *binds) const;

    // The page statements kept prepared during a pass, and their texts by their number of rowids.
    mutable std::optional<KeptStatements> kept_;
    mutable std::map<int, QString> keptSql_;

    // The connection by name: a window closes its connection after dropping its listing, and a listing
    // kept longer by mistake then fails to read rather than holding a removed connection open.
    QString connection_;
    QString pageSql_;
    QStringList fields_;
    std::function<QVariantList(const RowScan &)> rowOf_;
    QList<int> pageColumns_;
    std::vector<int> carriedAt_; // by the page's column, for a listing that carries some of them; else empty
    std::shared_ptr<const ListingWidest> widest_;
    ScreenLanguage language_;
    ListingOrder order_;
    mutable std::atomic<bool> linesGone_{false};

    // Notes lines gone since the listing was made; false with the reason then.
    bool refuseGone(QString *error) const {
        linesGone_ = true;
        if (error)
            *error = ListingChangedText(language_);
        return false;
    }
};

// A line that carries some of the page statement's columns, read by the page's columns as a computed field
// reads them: one not carried reads as NULL.
class CarriedPage final : public RowScan {
public:
    CarriedPage(const CopiedLine &line, const std::vector<int> &carriedAt)
        : RowScan(int(carriedAt.size())), line_(line), carriedAt_(carriedAt) {}
    bool isNull(int c) const override { return at(c) < 0 || line_.isNull(at(c)); }
    std::int64_t int64(int c) const override { return at(c) < 0 ? 0 : line_.int64(at(c)); }
    double real(int c) const override { return at(c) < 0 ? 0.0 : line_.real(at(c)); }
    std::string_view utf8(int c) const override { return at(c) < 0 ? std::string_view() : line_.utf8(at(c)); }
    QString text(int c) const override { return at(c) < 0 ? QString() : line_.text(at(c)); }
    Money money(int c) const override { return at(c) < 0 ? Money() : line_.money(at(c)); }
    QVariant value(int c) const override {
        return at(c) < 0 ? QVariant(QMetaType::fromType<QString>()) : line_.value(at(c));
    }
    int type(int c) const override { return at(c) < 0 ? SQLITE_NULL : line_.type(at(c)); }

private:
    int at(int c) const { return c >= 0 && std::size_t(c) < carriedAt_.size() ? carriedAt_[std::size_t(c)] : -1; }
    const CopiedLine &line_;
    const std::vector<int> &carriedAt_;
};

// A row copied off the page statement, or carried, its fields read from their columns; a computed field
// makes the row's list once, when first asked. A field whose column a listing does not carry is one the row
// does not hold.
class CopiedRow final : public ListedRow {
public:
    CopiedRow(const QList<int> &columns, const std::function<QVariantList(const RowScan &)> &rowOf,
              const std::vector<int> *carriedAt = nullptr)
        : columns_(columns), rowOf_(rowOf), carriedAt_(carriedAt) {
        if (carriedAt_)
            page_.emplace(line_, *carriedAt_);
    }
    void moveTo(const RowBlock *block, int line) {
        line_.moveTo(block, line);
        made_ = false;
    }
    QVariant value(int field) const override {
        const int c = columnOf(field);
        return c >= 0 ? line_.value(c) : c == kComputed ? computed().value(field) : QVariant();
    }
    bool isNull(int field) const override {
        const int c = columnOf(field);
        return c >= 0 ? line_.isNull(c) : ListedRow::isNull(field);
    }
    bool isNumber(int field) const override {
        const int c = columnOf(field);
        return c >= 0 ? (line_.type(c) == SQLITE_INTEGER || line_.type(c) == SQLITE_FLOAT) : ListedRow::isNumber(field);
    }
    QString text(int field) const override {
        const int c = columnOf(field);
        return c >= 0 ? line_.text(c) : ListedRow::text(field);
    }
    Money money(int field) const override {
        const int c = columnOf(field);
        return c >= 0 ? line_.money(c) : ListedRow::money(field);
    }

private:
    static constexpr int kComputed = -1, kNotHeld = -2;
    // The line's column of a field, else whether rowOf computes it or the line does not hold it.
    int columnOf(int field) const {
        const int c = columns_.value(field, -1);
        if (c < 0 || !carriedAt_)
            return c < 0 ? kComputed : c;
        const int k = std::size_t(c) < carriedAt_->size() ? (*carriedAt_)[std::size_t(c)] : -1;
        return k >= 0 ? k : kNotHeld;
    }
    const QVariantList &computed() const {
        if (!made_) {
            values_ = page_ ? rowOf_(*page_) : rowOf_(line_);
            made_ = true;
        }
        return values_;
    }
    const QList<int> &columns_;
    const std::function<QVariantList(const RowScan &)> &rowOf_;
    const std::vector<int> *carriedAt_;
    CopiedLine line_;
    std::optional<CarriedPage> page_;
    mutable QVariantList values_;
    mutable bool made_ = false;
};

bool SortedListing::readRows(int first, int count, DataTable *out, QString *error) const {
    // A few hundred bound rowids a statement: well inside what a statement takes, and one page is one read.
    constexpr int kChunk = 500;
    *out = DataTable();
    out->fields = fields_;
    const int from = std::max(0, first);
    const int to = int(std::min<qint64>(rowCount(), qint64(first) + std::max(0, count)));
    if (from >= to)
        return true;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    out->rows.reserve(to - from);
    for (int at = from; at < to; at += kChunk) {
        if (!readChunk(db, at, std::min(to, at + kChunk), out, error)) {
            *out = DataTable();
            out->fields = fields_;
            return false;
        }
    }
    return true;
}

bool SortedListing::wantedOf(int from, int to, std::vector<Wanted> *wanted, QString *sql, QVariantList *binds,
                             QString *error) const {
    std::vector<RowPair> pairs;
    QString reason;
    if (!order_.read(std::size_t(from), std::size_t(to), &pairs, &reason)) {
        if (error)
            *error = scratchFailureText(language_, reason);
        return false;
    }
    wanted->clear();
    wanted->reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        wanted->push_back({pairs[i], int(i)});
    std::sort(wanted->begin(), wanted->end());
    QString marks;
    for (std::size_t i = 0; i < wanted->size(); ++i) {
        if (i > 0 && (*wanted)[i].pair.line == (*wanted)[i - 1].pair.line)
            continue;
        *binds << qlonglong((*wanted)[i].pair.line);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    *sql = pageSql_;
    sql->replace(QLatin1String("%1"), marks);
    return true;
}

bool SortedListing::visitRows(int first, int count, const RowVisitor &visit, QString *error) const {
    constexpr int kChunk = 500;
    const int from = std::max(0, first);
    const int to = int(std::min<qint64>(rowCount(), qint64(first) + std::max(0, count)));
    if (order_.carried())
        return visitCarried(from, to, visit, error);
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    bool stopped = false;
    for (int at = from; at < to && !stopped; at += kChunk) {
        if (!visitChunk(db, at, std::min(to, at + kChunk), visit, &stopped, error))
            return false;
    }
    return true;
}

// The rows as the pass read them, in the listing's order, from the temporary files the sort left them in.
// A listing the screen has found changed prints no more than it shows.
bool SortedListing::visitCarried(int from, int to, const RowVisitor &visit, QString *error) const {
    constexpr int kChunk = 2048;
    if (linesGone_)
        return refuseGone(error);
    RowBlock block;
    CopiedRow row(pageColumns_, rowOf_, carriedAt_.empty() ? nullptr : &carriedAt_);
    for (int at = from; at < to; at += kChunk) {
        const int end = std::min(to, at + kChunk);
        QString reason;
        if (!order_.readCarried(std::size_t(at), std::size_t(end), &block, &reason)) {
            if (error)
                *error = scratchFailureText(language_, reason);
            return false;
        }
        for (int line = 0; line < end - at; ++line) {
            row.moveTo(&block, line);
            if (!visit(row))
                return true;
        }
    }
    return true;
}

void SortedListing::keepStatements(bool keep) const {
    if (keep && !kept_)
        kept_.emplace();
    else if (!keep)
        kept_.reset();
}

// The page statement for binds while a pass keeps its statements: the rowids are padded (the last one
// repeated) to one of a few counts, so the pass prepares a handful of statements rather than one a page.
QString SortedListing::keptSql(QVariantList *binds) const {
    qsizetype marks = 16;
    while (marks < binds->size())
        marks *= 2;
    QString &sql = keptSql_[int(marks)];
    if (sql.isEmpty()) {
        QString list = QStringLiteral("?");
        for (qsizetype i = 1; i < marks; ++i)
            list += QStringLiteral(",?");
        sql = pageSql_;
        sql.replace(QLatin1String("%1"), list);
    }
    const QVariant last = binds->last();
    while (binds->size() < marks)
        *binds << last;
    return sql;
}

bool SortedListing::visitChunk(const QSqlDatabase &db, int from, int to, const RowVisitor &visit, bool *stopped,
                               QString *error) const {
    QString sql;
    QVariantList binds;
    std::vector<Wanted> wanted;
    if (!wantedOf(from, to, &wanted, &sql, &binds, error))
        return false;
    // The rows come in rowid order: each is copied as it comes, then handed out in the listing's order.
    std::optional<RowScan> scan;
    if (kept_ && !binds.isEmpty()) {
        const QString padded = keptSql(&binds);
        scan.emplace(db, *kept_, padded, binds);
    } else {
        scan.emplace(db, sql, binds);
    }
    RowScan &page = *scan;
    RowBlock block;
    block.reset(page.columnCount(), to - from);
    std::vector<int> lineOf(std::size_t(to - from), -1);
    const int lineAt = page.columnCount() - 2, headAt = page.columnCount() - 1;
    while (page.next()) {
        const Wanted key{{page.int64(lineAt), page.int64(headAt)}, 0};
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), key);
        if (it != wanted.end() && it->pair == key.pair && lineOf[std::size_t(it->at)] < 0) {
            lineOf[std::size_t(it->at)] = block.lineCount();
            block.append(page);
        }
    }
    if (!page.ok()) {
        if (error)
            *error = page.error();
        return false;
    }
    if (std::find(lineOf.begin(), lineOf.end(), -1) != lineOf.end())
        return refuseGone(error);
    CopiedRow row(pageColumns_, rowOf_);
    for (int line : lineOf) {
        row.moveTo(&block, line);
        if (!visit(row)) {
            *stopped = true;
            break;
        }
    }
    return true;
}

bool SortedListing::readChunk(const QSqlDatabase &db, int from, int to, DataTable *out, QString *error) const {
    QString sql;
    QVariantList binds;
    std::vector<Wanted> wanted;
    if (!wantedOf(from, to, &wanted, &sql, &binds, error))
        return false;

    QList<QVariantList> rows(to - from);
    RowScan page(db, sql, binds);
    const int lineAt = page.columnCount() - 2, headAt = page.columnCount() - 1;
    while (page.next()) {
        const Wanted key{{page.int64(lineAt), page.int64(headAt)}, 0};
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), key);
        if (it != wanted.end() && it->pair == key.pair)
            rows[it->at] = rowOf_(page);
    }
    if (!page.ok()) {
        if (error)
            *error = page.error();
        return false;
    }
    // A line deleted since the listing was made (another workstation removed the bill) cannot be shown as
    // the listing found it, and the row count and totals fixed when it opened no longer hold.
    for (const QVariantList &row : rows) {
        if (row.isEmpty())
            return refuseGone(error);
    }
    out->rows += rows;
    return true;
}

} // namespace

ReportListingPtr MakeSortedListing(const SortedListingPlan &plan, ListingOrder order) {
    return std::make_shared<SortedListing>(plan, std::move(order));
}

} // namespace sortedlisting
