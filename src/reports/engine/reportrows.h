#pragma once

#include "core/datatable.h"
#include "core/lang.h"
#include "core/money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Every report query hands its window a DataTable: the rows read whole, field names in the order the
// report's CSV writes them.

// ---- Dates ------------------------------------------------------------------------------------

// The key a "dd/mm/yyyy" text sorts by: its characters 7-10, 4-5 and 1-2 joined (yyyymmdd), taken by
// position as typed, so that a text that is no date simply matches nothing.
QString DateKey(const QString &date);
// The same key built by SQL from a date column. The header tables have an index on exactly this
// expression of inv_date, so a range on it reads only the documents of the range.
QString DateKeySql(const QString &column);

// ---- Offices ----------------------------------------------------------------------------------

// The office list's first entry, which stands for every office: "ทั้งหมด", "All" or "ທັ້ງຫມົດ" by the
// language (Thai for any other).
QString AllOfficesText(ScreenLanguage language);
// The office a combo text chooses: empty (every office) for the all-offices entry of any language,
// otherwise the text trimmed.
QString OfficeFilterText(const QString &comboText);
// The statement that lists the office numbers of headerTable's documents in order, each once.
QString ReportOfficesSql(const QString &headerTable);
// The office numbers of the documents of headerTable ("invoice" or "order0"), in order; nothing on a
// failed read (with the reason in *error).
bool ReadReportOffices(const QSqlDatabase &db, const QString &headerTable, QStringList *offices,
                       QString *error = nullptr);

// ---- Totals -----------------------------------------------------------------------------------

// How every report adds amounts up: each value is first rounded to two decimals (halves away from
// zero), as the row shows it, and added in Money, so a total is the sum of the amounts on the rows
// and never drifts by a satang. A total beyond what an amount holds stays invalid (see ok()).
class ReportSum {
public:
    void add(const QVariant &stored) { add(Money::fromVariant(stored)); }
    void add(Money value) { total_ += value.round2(); }
    // A value already rounded to two decimals.
    void addRounded(Money value) { total_ += value; }
    Money total() const { return total_; }
    bool ok() const { return total_.isValid(); }
    void clear() { total_ = Money(); }

private:
    Money total_;
};

// A quantity sum: each value kept to four decimals (a weighed quantity has three), added in Money.
class QuantitySum {
public:
    void add(const QVariant &stored) { total_ += Money::fromVariant(stored); }
    void add(Money value) { total_ += value; }
    Money total() const { return total_; }
    bool ok() const { return total_.isValid(); }

private:
    Money total_;
};

// What the user is told, in the given language, when a report cannot be read (why follows) or when a
// total is beyond what an amount can hold.
QString ReportReadFailureText(ScreenLanguage language, const QString &reason);
QString ReportTotalTooLargeText(ScreenLanguage language);
// Why a listing's rows cannot be read: lines it holds were deleted since it was made.
QString ListingChangedText(ScreenLanguage language);
// The grid's word after it read such a listing again.
QString ListingReadAgainText(ScreenLanguage language);
