/*
 * Issues running numbers for documents: a number is a five-character series key followed by six
 * digits, and the last one issued is kept per mode in the que row. NextAfter works out the
 * successor of a stored number without touching the database. IssueNumberInFrame applies it to the
 * counter, goes past a number already in use and writes the counter back. NextDocumentNumber runs
 * that and the caller's own write in one transaction, and speaks to the user only while no
 * transaction is open.
 */
#include "trade/docnumbering.h"

#include "core/counterrepair.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/shopsettings.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace docnumbering {

namespace {

// A null value becomes an empty string, so an unset counter reads as text without a series instead
// of as a failed read.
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
    // SQL cannot bind a column or table name as a parameter, so both are put into the statement
    // text; the ok flag tells a failed query from an empty value.
    const QVariant v = QueryValue(
        db, QStringLiteral("select %1 from %2").arg(QLatin1String(m->*column), QLatin1String(table)), {}, &ok);
    if (!ok)
        return std::nullopt;
    return textOf(v);
}

} // namespace

const ModeTable *ModeFor(int mode) {
    return CounterKindFor(mode);
}

// For example, "-00107" is a whole number of six characters but not digits only, and "1007" is
// digits only but too short; neither is usable, while "001007" is.
FirstNumberCheck CheckFirstNumber(const QString &typed) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    FirstNumberCheck c;
    c.wholeNumber = whole.match(typed).hasMatch();
    c.digitsOnly = digits.match(typed).hasMatch();
    c.sixCharacters = typed.size() == RunningWidth;
    c.usable = c.digitsOnly && c.sixCharacters;
    return c;
}

QString FirstNumberCaption(ScreenLanguage language) {
    return tri(language, QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก"), QStringLiteral("Set Number of The first Bill"),
               QStringLiteral("ກຳນົດເລກທີ່ບິນທຳອິດ"));
}

// The default named in these texts has to stay equal to FirstNumberDefault.
QString FirstNumberPrompt(ScreenLanguage language) {
    return tri(language, QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"),
               QStringLiteral("Numeric 6 Digit Etc 001007  Default value = 000001"),
               QStringLiteral("ເລກ 6 ຫຼັກ ເຊັ່ນ 001007 ຖ້າບໍ່ປ້ອນແມ່ນ 000001"));
}

QString NotNumericMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."),
               QStringLiteral("The number must be 6 digits. Cancelled: please start again."),
               QStringLiteral("ຕ້ອງເປັນຕົວເລກ 6 ຫຼັກ. ຍົກເລີກແລ້ວ ກະລຸນາເລີ່ມໃໝ່."));
}

QString NotSixDigitsMessage(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."),
               QStringLiteral("Not 6 digits. Cancelled: please start again."),
               QStringLiteral("ບໍ່ຄົບ 6 ຫຼັກ. ຍົກເລີກແລ້ວ ກະລຸນາເລີ່ມໃໝ່."));
}

QString SeriesFullMessage(ScreenLanguage language, const QString &seriesKey) {
    // Every language other than English gets the Thai text.
    if (language == ScreenLanguage::English)
        return QStringLiteral("Document numbers of series %1 are used up (999999). "
                              "Set a new prefix in the system settings.")
            .arg(seriesKey);
    return QStringLiteral("เลขที่ใบสำคัญชุด %1 ใช้ครบ 999999 แล้ว กรุณากำหนดอักษรนำหน้าเลขที่ใหม่ที่การตั้งค่าระบบ").arg(seriesKey);
}

// With the key "ABCD2", the stored "ABCD2000999" has the running part 000999 and gives
// "ABCD2001000".
Next NextAfter(const QString &stored, const QString &seriesKey) {
    Next n;
    // The length test matters beside the comparison: an empty counter equals an empty key, and
    // without the test the two would pass as a matching series.
    if (stored.left(5) != seriesKey || seriesKey.size() != 5) {
        n.status = NextStatus::NeedsFirstNumber;
        return n;
    }
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    // At most six characters are taken, so the conversion below cannot overflow and whatever
    // follows the eleventh character is ignored.
    const QString running = stored.mid(5, RunningWidth);
    bool ok = whole.match(running).hasMatch();
    const qlonglong value = ok ? running.toLongLong(&ok) : 0;
    if (!ok) {
        n.status = NextStatus::BadCounter;
        return n;
    }
    // 999998 still yields 999999; a stored 999999 is the first value refused.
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
    if (!ModeFor(mode))
        return std::nullopt;
    const std::optional<ShopSettings> settings = ReadShopSettings(db);
    if (!settings)
        return std::nullopt;
    // Modes count from 1 and the prefix array from 0; the ModeFor test above keeps the index
    // within the known modes.
    return settings->prefix[std::size_t(mode - 1)];
}

std::optional<QString> ReadLastNumber(const QSqlDatabase &db, int mode) {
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

// The result starts as DatabaseError, so the paths that return after a failed read or write only
// fill in the error text. The number is cleared on those paths so that no caller picks up one that
// was never recorded.
Issue IssueNumberInFrame(const QSqlDatabase &db, int mode, const QString &seriesKey,
                         const std::optional<QString> &firstNumber) {
    Issue out;
    // The counter is read again here even if the caller has just looked at it, because only a read
    // inside the write frame is protected from another workstation's change.
    const std::optional<QString> stored = ReadLastNumber(db, mode);
    if (!stored) {
        out.error = DatabaseErrorReason(db.lastError());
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
        // The typed number is tested once more, since it is joined to the key unchanged and would
        // otherwise give a number of the wrong length or form.
        if (!firstNumber || !CheckFirstNumber(*firstNumber).usable) {
            out.status = IssueStatus::NeedsFirstNumber;
            return out;
        }
        out.number = seriesKey + *firstNumber;
        break;
    }
    // A counter behind the documents of its series (set back by hand, or a first number typed that is
    // already in use) would give a new document the number of an old one, and the two would then share
    // their lines: a number in use goes on after the highest of the series instead.
    const char *headerTable = ModeFor(mode)->headerTable;
    bool read = false;
    const bool inUse =
        QueryValue(db, QStringLiteral("select count(*) from %1 where inv_no = ?").arg(QString::fromLatin1(headerTable)),
                   {out.number}, &read)
            .toInt() > 0;
    if (!read) {
        out.error = DatabaseErrorReason(db.lastError());
        out.number.clear();
        return out;
    }
    if (inUse) {
        // With the counter at 000007 and documents up to 000012, the candidate 000008 is taken, so
        // the number issued is 000013 and the counter jumps there too.
        const std::optional<QString> highest = HighestOfSeries(db, headerTable, seriesKey, &out.error);
        const Next after = highest ? NextAfter(*highest, seriesKey) : Next{};
        if (!highest || after.status != NextStatus::Ok) {
            out.number.clear();
            // Without a highest number the read failed, and the status stays DatabaseError. Any
            // outcome other than a full series counts as a bad counter.
            if (highest)
                out.status = after.status == NextStatus::SeriesFull ? IssueStatus::SeriesFull : IssueStatus::BadCounter;
            return out;
        }
        out.number = after.number;
    }
    if (!WriteCounter(db, mode, out.number, &out.error)) {
        out.number.clear();
        return out;
    }
    out.status = IssueStatus::Ok;
    return out;
}

std::optional<QString> HighestNumberOfSeries(const QSqlDatabase &db, int mode, const QString &seriesKey) {
    const ModeTable *m = ModeFor(mode);
    if (!m)
        return std::nullopt;
    // No error text is passed on, so an unknown mode and a failed read look the same to the
    // caller: nothing.
    return HighestOfSeries(db, m->headerTable, seriesKey, nullptr);
}

NumberedWrite NextDocumentNumber(const QSqlDatabase &db, int mode, const QString &seriesKey, Prompter &prompt,
                                 const NumberingTexts &texts, const std::function<bool(const QString &)> &write) {
    // A window that has no text for the screen language says nothing.
    struct Quiet {
        Prompter &p;
        void warning(const QString &text) {
            if (!text.isEmpty())
                p.warning(text);
        }
    } p{prompt};
    NumberedWrite out;
    std::optional<QString> first;
    // Each round reads the counter, asks for a first number if one is needed, then tries the
    // frame. Only a first number found missing inside the frame leads to another round; every
    // other outcome returns.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<QString> stored = ReadLastNumber(db, mode);
        if (!stored) {
            p.warning(texts.failed);
            return out;
        }
        // This look at the counter only decides whether to ask or give up before taking the lock;
        // its number is not used, as the frame works out its own.
        const Next next = NextAfter(*stored, seriesKey);
        if (next.status == NextStatus::BadCounter) {
            p.warning(texts.failed);
            return out;
        }
        if (next.status == NextStatus::SeriesFull) {
            p.warning(SeriesFullMessage(texts.language, seriesKey));
            return out;
        }
        if (next.status == NextStatus::NeedsFirstNumber && !first) {
            // The answer is kept in a variable outside the loop body, so it is still there when
            // the frame runs.
            first = texts.askFirstNumber(prompt);
            if (!first)
                return out;
        }

        QString message; // shown once the frame has ended
        Issue issue;
        {
            Transaction frame(db);
            if (!frame.begin()) {
                message = frame.failureMessage(texts.busy);
            } else {
                issue = IssueNumberInFrame(db, mode, seriesKey, first);
                if (issue.status == IssueStatus::Ok) {
                    // The counter has already been updated when write runs. If write returns
                    // false, commit is not attempted and the rollback below undoes the counter as
                    // well, so the number is not used up.
                    if (write(issue.number) && frame.commit()) {
                        out.status = NumberedWriteStatus::Written;
                        out.number = issue.number;
                        return out;
                    }
                    message = frame.failureMessage(texts.busy);
                } else if (issue.status == IssueStatus::DatabaseError) {
                    message = frame.failureMessage(texts.busy);
                }
                frame.rollback();
            }
        }
        // The block above has closed, so the transaction object is gone before the message box
        // opens.
        if (!message.isEmpty()) {
            p.warning(message);
            out.status = NumberedWriteStatus::WriteFailed;
            return out;
        }
        switch (issue.status) {
        case IssueStatus::NeedsFirstNumber:
            // Forgetting the answer makes the next round ask again, for instance when another
            // workstation emptied the counter after the look at the top of the loop.
            first.reset();
            continue;
        case IssueStatus::SeriesFull:
            p.warning(SeriesFullMessage(texts.language, seriesKey));
            return out;
        default:
            p.warning(texts.failed);
            return out;
        }
    }
    // Three rounds ended without a usable series, so the loop gives up instead of asking
    // endlessly.
    p.warning(texts.failed);
    return out;
}

} // namespace docnumbering
