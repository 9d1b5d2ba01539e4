/*
 * Issues document numbers made of a five-character series key and a zero-padded running part. The
 * last number of each of the eight modes is kept in a column of que, and the mode table links a
 * mode to its prefix column, counter column and tables. IssueNumberInFrame reads the counter, lets
 * NextAfter work out the successor and writes it back. RewriteCounters instead sets the counters
 * from the highest numbers found in the document tables. Neither opens a transaction, so the
 * caller's frame has to hold their steps together.
 */
#include "pos/engine/docnumbering.h"

#include "core/cglobal.h"
#include "core/counterrepair.h"
#include "core/cutil.h"
#include "core/database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <array>

namespace docnumbering {

namespace {

// The counter repair and the numbering share one table of modes; the line tables are added here.
const std::array<ModeTable, 8> &modes() {
    // Built once on first use and unchanged afterwards, which is why ModeFor can hand out pointers
    // into it.
    static const std::array<ModeTable, 8> table = [] {
        const char *const lineTables[8] = {"invoice1", "invoice1", "order1",     "order1",
                                           "tmpord1",  "tmpord1",  "quotation1", "quotation1"};
        std::array<ModeTable, 8> t{};
        // Entries are placed by their mode, so the order of CounterKinds() does not matter, but
        // its modes must lie within 1 to 8. lineTables is indexed the same way: mode 3 takes entry
        // 2, "order1".
        for (const CounterKind &k : CounterKinds())
            t[std::size_t(k.mode - 1)] = {k.mode, k.prefixColumn, k.counterColumn, k.headerTable,
                                          lineTables[k.mode - 1]};
        return t;
    }();
    return table;
}

bool isEnglish() {
    return cglobal::Language == QLatin1String("1");
}

QString textOf(const QVariant &v) {
    return v.isNull() ? QString() : v.toString();
}

// The mode's column of a one-row settings table; the column is a name of the mode table, never a value.
std::optional<QString> readModeColumn(const QSqlDatabase &db, int mode, const char *table,
                                      const char *ModeTable::*column) {
    const ModeTable *m = ModeFor(mode);
    if (!m)
        return std::nullopt;
    bool ok = false;
    // A column name cannot be bound as a value, so it is put into the statement text. It comes
    // from the mode table through the member pointer, which lets one function read both prefixes
    // and counters.
    const QVariant v = QueryValue(
        db, QStringLiteral("select %1 from %2").arg(QLatin1String(m->*column), QLatin1String(table)), {}, &ok);
    if (!ok)
        return std::nullopt;
    return textOf(v);
}

} // namespace

// Modes count from 1 and the table from 0. Any other mode gives nullptr, which callers must test
// before using the result.
const ModeTable *ModeFor(int mode) {
    if (mode < 1 || mode > int(modes().size()))
        return nullptr;
    return &modes()[std::size_t(mode - 1)];
}

// The flags are kept apart so that a caller can say what is wrong. "+00123" is a whole number of
// six characters but not digits only, so it is not usable; "1234" is digits only but too short.
FirstNumberCheck CheckFirstNumberText(const QString &typed) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    FirstNumberCheck c;
    c.wholeNumber = whole.match(typed).hasMatch();
    c.digitsOnly = digits.match(typed).hasMatch();
    c.sixCharacters = typed.size() == RunningWidth;
    c.usable = c.digitsOnly && c.sixCharacters;
    return c;
}

QString FirstNumberCaption() {
    return isEnglish() ? QStringLiteral("Set Number of The first Bill") : QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก");
}

QString FirstNumberPrompt() {
    return isEnglish() ? QStringLiteral("Numeric 6 Digit Etc 001007  Default value = 000001")
                       : QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
}

QString NotNumericMessage() {
    return QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
}

QString NotSixDigitsMessage() {
    return QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
}

QString SeriesFullMessage(const QString &seriesKey) {
    if (isEnglish())
        return QStringLiteral("Document numbers of series %1 are used up (999999). "
                              "Set a new prefix in the system settings.")
            .arg(seriesKey);
    return QStringLiteral("เลขที่ใบสำคัญชุด %1 ใช้ครบ 999999 แล้ว กรุณากำหนดอักษรนำหน้าเลขที่ใหม่ที่การตั้งค่าระบบ").arg(seriesKey);
}

// Works on text alone and touches no table. With key "AB671", a stored "AB671000041" gives
// "AB671000042".
Next NextAfter(const QString &stored, const QString &seriesKey) {
    Next n;
    // An empty counter, or one left from an earlier prefix, does not start with the key, so the
    // series needs a first number. A key that is not five characters long gets the same answer
    // whatever is stored.
    if (stored.left(5) != seriesKey || seriesKey.size() != 5) {
        n.status = NextStatus::NeedsFirstNumber;
        return n;
    }
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString running = stored.mid(5, RunningWidth);
    // The pattern is tested before the conversion because toLongLong would also accept surrounding
    // blanks. A counter that holds only the key has an empty running part and ends as BadCounter.
    bool ok = whole.match(running).hasMatch();
    const qlonglong value = ok ? running.toLongLong(&ok) : 0;
    if (!ok) {
        n.status = NextStatus::BadCounter;
        return n;
    }
    // The successor is compared, not the stored value: a counter at MaxRunning is full, while one
    // below it still yields MaxRunning as the last number.
    if (value + 1 > MaxRunning) {
        n.status = NextStatus::SeriesFull;
        return n;
    }
    // A stored running part below zero pads like any other number and would not look like one.
    if (value + 1 < 0) {
        n.status = NextStatus::BadCounter;
        return n;
    }
    n.status = NextStatus::Ok;
    n.number = stored.left(5) + ZeroPadLeft(QString::number(value + 1), RunningWidth);
    return n;
}

std::optional<QString> ReadPrefix(const QSqlDatabase &db, int mode) {
    return readModeColumn(db, mode, "prismsys", &ModeTable::prefixColumn);
}

// Returns eight entries, with mode 1 at index 0, as RewriteCounters expects them. NULL columns or
// a missing settings row give empty texts; nullopt means the statement failed.
std::optional<QStringList> ReadAllPrefixes(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select prefix1, prefix2, prefix3, prefix4, prefix5, prefix6, prefix7, prefix8 "
                                "from prismsys")))
        return std::nullopt;
    QStringList out;
    const bool row = q.next();
    for (int i = 0; i < 8; ++i)
        out << (row ? textOf(q.value(i)) : QString());
    return out;
}

std::optional<QString> ReadCounter(const QSqlDatabase &db, int mode) {
    return readModeColumn(db, mode, "que", &ModeTable::counterColumn);
}

bool WriteCounter(const QSqlDatabase &db, int mode, const QString &number, QString *error) {
    const ModeTable *m = ModeFor(mode);
    if (!m) {
        if (error)
            *error = QStringLiteral("No counter for document mode %1").arg(mode);
        return false;
    }
    return ExecSql(db, QStringLiteral("update que set %1 = ? where que_id = ?").arg(QLatin1String(m->counterColumn)),
                   {number, QStringLiteral("1")}, error);
}

// Reading and writing the counter are separate statements, so the caller must hold a write frame
// around the call. Without it two tills could read the same counter and issue the same number. If
// the frame is rolled back, the counter goes back with it and the number must not be used.
Issue IssueNumberInFrame(const QSqlDatabase &db, int mode, const QString &seriesKey,
                         const std::optional<QString> &firstNumber) {
    Issue out;
    const std::optional<QString> stored = ReadCounter(db, mode);
    if (!stored) {
        out.error = db.lastError().text();
        return out;
    }
    const Next next = NextAfter(*stored, seriesKey);
    switch (next.status) {
    case NextStatus::Ok:
        out.number = next.number;
        break;
    case NextStatus::BadCounter:
        out.status = IssueStatus::BadCounter;
        return out;
    case NextStatus::SeriesFull:
        out.status = IssueStatus::SeriesFull;
        return out;
    case NextStatus::NeedsFirstNumber:
        // firstNumber is looked at only when the series has no counter yet; a running series
        // ignores it. Without a usable one nothing is written, and the caller can ask for it and
        // call again.
        if (!firstNumber || !CheckFirstNumberText(*firstNumber).usable) {
            out.status = IssueStatus::NeedsFirstNumber;
            return out;
        }
        // The typed number is issued as it stands, not increased: "AB671" with "001007" gives
        // "AB671001007", and the following call gives "AB671001008".
        out.number = seriesKey + *firstNumber;
        break;
    }
    if (!WriteCounter(db, mode, out.number, &out.error)) {
        // A number that did not reach the counter is cleared, since the next call could issue it
        // again.
        out.number.clear();
        return out;
    }
    out.status = IssueStatus::Ok;
    return out;
}

// An unknown mode and a failed read both give nullopt here, and no error text is passed on.
std::optional<QString> HighestNumberOfSeries(const QSqlDatabase &db, int mode, const QString &seriesKey) {
    const ModeTable *m = ModeFor(mode);
    if (!m)
        return std::nullopt;
    return HighestOfSeries(db, m->headerTable, seriesKey, nullptr);
}

// The highest numbers of the eight modes are read before the single update, so a failed read
// leaves the counters as they were. A missing prefix counts as empty. A series without documents
// gets an empty counter, which makes NextAfter ask for a first number.
bool RewriteCounters(const QSqlDatabase &db, const QStringList &prefixes, QString *error) {
    QStringList highest;
    for (int mode = 1; mode <= 8; ++mode) {
        const QString prefix = mode - 1 < prefixes.size() ? prefixes.at(mode - 1) : QString();
        const std::optional<QString> top =
            HighestOfSeries(db, ModeFor(mode)->headerTable, CounterSeriesKey(prefix, mode), error);
        if (!top)
            return false;
        highest << *top;
    }
    // The columns do not follow mode order: highest[n] belongs to mode n + 1, so the que_ord pair
    // takes modes 3 and 4, que_quo 7 and 8, que_inv 1 and 2, que_quo2 5 and 6. Changing the column
    // list means moving the binds with it, or a counter would receive another series' number.
    return ExecSql(db,
                   QStringLiteral("update que set que_srv_n = ?, que_srv_v = ?, que_ord_n = ?, que_ord_v = ?, "
                                  "que_quo_n = ?, que_quo_v = ?, que_inv_n = ?, que_inv_v = ?, que_quo2_n = ?, "
                                  "que_quo2_v = ? where que_id = ?"),
                   {QString(), QString(), highest[2], highest[3], highest[6], highest[7], highest[0], highest[1],
                    highest[4], highest[5], QStringLiteral("1")},
                   error);
}

} // namespace docnumbering
