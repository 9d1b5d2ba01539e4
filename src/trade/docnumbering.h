#pragma once

#include "core/counterrepair.h"
#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Prompter;

// Document numbers of every document kind: the four-character prefix of the mode, the mode digit
// (together the series key) and a six-digit running number, eleven characters in all. The `que`
// row keeps, per mode, the last number issued in full. The sale windows and the back-office
// document windows number through these routines, so both obey one rule.
namespace docnumbering {

// The table of modes, series and counters is the counter repair's, so both cannot drift apart.
using ModeTable = CounterKind;

// The row of a document mode 1..8; nullptr for any other mode.
const ModeTable *ModeFor(int mode);

inline constexpr int RunningWidth = 6;
inline constexpr int MaxRunning = 999999;

// A typed first running number, judged three ways; callers choose their messages from it.
struct FirstNumberCheck {
    bool wholeNumber = false;   // an optional sign and decimal digits
    bool digitsOnly = false;    // decimal digits and nothing else, so never negative
    bool sixCharacters = false; // exactly six characters long
    bool usable = false;        // both of the last two
};
FirstNumberCheck CheckFirstNumber(const QString &typed);

// The first-number question, in the screen language.
QString FirstNumberCaption(ScreenLanguage language);
QString FirstNumberPrompt(ScreenLanguage language);
inline const char *const FirstNumberDefault = "000001";
// The two messages of an unusable first number, in the screen language.
QString NotNumericMessage(ScreenLanguage language);
QString NotSixDigitsMessage(ScreenLanguage language);
// Shown when a series has issued 999999 and cannot take another number.
QString SeriesFullMessage(ScreenLanguage language, const QString &seriesKey);

enum class NextStatus {
    Ok,
    NeedsFirstNumber, // the counter does not belong to the series (empty, other prefix)
    BadCounter,       // the counter's running part is not a whole number
    SeriesFull,       // the running number would pass 999999
};
struct Next {
    NextStatus status = NextStatus::BadCounter;
    QString number;
};
// The number after the stored counter value when that value belongs to the series.
Next NextAfter(const QString &stored, const QString &seriesKey);

// The settings row's prefix of the mode; nothing on a database error.
std::optional<QString> ReadPrefix(const QSqlDatabase &db, int mode);
// The stored counter of the mode (empty when the column or the row is empty); nothing on an error.
std::optional<QString> ReadLastNumber(const QSqlDatabase &db, int mode);
bool WriteCounter(const QSqlDatabase &db, int mode, const QString &number, QString *error = nullptr);

enum class IssueStatus { Ok, NeedsFirstNumber, BadCounter, SeriesFull, DatabaseError };
struct Issue {
    IssueStatus status = IssueStatus::DatabaseError;
    QString number;
    QString error;
};
// Runs inside an open write frame (BEGIN IMMEDIATE), so that the counter read that decides the
// number and the counter write cannot interleave with another workstation's. When the counter
// belongs to the series the next number follows it; otherwise firstNumber (already checked as
// usable) starts the series, and without one the caller must ask for it outside the frame.
Issue IssueNumberInFrame(const QSqlDatabase &db, int mode, const QString &seriesKey,
                         const std::optional<QString> &firstNumber);

// The highest number of the series in the mode's header table; empty when the series has none.
std::optional<QString> HighestNumberOfSeries(const QSqlDatabase &db, int mode, const QString &seriesKey);

// How a window that numbers its documents speaks to the user while it does.
struct NumberingTexts {
    QString failed; // the number could not be composed (a counter that is no number, a failed read)
    QString busy;   // the window's own text for a write frame that failed on a busy file
    // Asks for the first running number of a new series and tells the user what is wrong with the
    // answer; nothing when the answer cannot be used.
    std::function<std::optional<QString>(Prompter &)> askFirstNumber;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the numbering's own messages
};

enum class NumberedWriteStatus {
    Written,     // number issued, counter and the caller's rows written and committed
    NoNumber,    // no usable number (told to the user); nothing written
    WriteFailed, // the frame failed and was rolled back (told to the user); nothing written
};
struct NumberedWrite {
    NumberedWriteStatus status = NumberedWriteStatus::NoNumber;
    QString number;
};

// Issues the next number of the series seriesKey of mode and, in the same write frame, runs
// write(number) (the document's header insert): the counter and the document are written together
// or not at all. A question for a first number is asked before the frame begins, and every message
// is shown after the frame has ended, so that no workstation waits on this one's lock while a box is
// open. Another workstation that starts or empties the series in between makes the question come again.
NumberedWrite NextDocumentNumber(const QSqlDatabase &db, int mode, const QString &seriesKey, Prompter &p,
                                 const NumberingTexts &texts, const std::function<bool(const QString &)> &write);

} // namespace docnumbering
