#pragma once

#include "core/lang.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

// ---- Amounts in words -------------------------------------------------------------------------
// The amount due written out for printed documents: Thai baht and satang, English baht and stang,
// Lao kip and att. The amount is rounded to two decimals (halves away from zero) on its exact
// decimal value. Zero and negative amounts give the zero text of the language.
// Nine integer digits are the most the words cover: an amount that rounds to 1,000,000,000 or more
// gives the amount in figures with the currency unit ("1,000,000,000.00 บาท") instead of wrong words.
// The text versions read a C-locale number ("1234.56", blanks around it allowed); a text that is not
// a number gives an empty text.
QString BahtText(const QString &AmountText);
QString BahtTextEnglish(const QString &AmountText);
QString KipText(const QString &AmountText);
QString BahtText(Money amount);
QString BahtTextEnglish(Money amount);
QString KipText(Money amount);
// The same texts as the words they were built from, in order: run together they give the text exactly
// (an English word keeps the blank after it). A printed line may end between two of them and nowhere
// else, as Thai and Lao have no blanks to break at.
QStringList BahtWords(Money amount);
QStringList BahtWordsEnglish(Money amount);
QStringList KipWords(Money amount);

// ---- Credit terms -----------------------------------------------------------------------------
enum class CreditTermKind { Days, Months, Manual };

// One entry of the credit-term list. The list position is the code the document headers store;
// the registers store a label. Texts are UTF-8.
struct CreditTerm {
    const char *code;
    const char *thaiLabel;    // Thai and Lao screens
    const char *englishLabel; // English label a stored term may carry; empty for the hand-typed term
    const char *englishShown; // how the document windows show the code on the English screen
    CreditTermKind kind;
    int amount; // days, or months after the date's month (the due date is that month's last day)
};

// Every credit-term list of the system (registers, sale and document windows) keeps this order.
inline constexpr std::array<CreditTerm, 25> CreditTerms{{
    {"0", "สด", "Cash", "Cash", CreditTermKind::Days, 0},
    {"1", "1 ว.", "1 D.", "1 d.", CreditTermKind::Days, 1},
    {"2", "3 ว.", "3 D.", "3 d.", CreditTermKind::Days, 3},
    {"3", "7 ว.", "7 D.", "7 d.", CreditTermKind::Days, 7},
    {"4", "15 ว.", "15 D.", "15 d.", CreditTermKind::Days, 15},
    {"5", "30 ว.", "30 D.", "30 d.", CreditTermKind::Days, 30},
    {"6", "45 ว.", "45 D.", "45 d.", CreditTermKind::Days, 45},
    {"7", "60 ว.", "60 D.", "60 d.", CreditTermKind::Days, 60},
    {"8", "90 ว.", "90 D.", "90 d.", CreditTermKind::Days, 90},
    {"9", "120 ว.", "120 D.", "120 d.", CreditTermKind::Days, 120},
    {"10", "150 ว.", "150 D.", "150 d.", CreditTermKind::Days, 150},
    {"11", "180 ว.", "180 D.", "180 d.", CreditTermKind::Days, 180},
    {"12", "210 ว.", "210 D.", "210 d.", CreditTermKind::Days, 210},
    {"13", "270 ว.", "270 D.", "270 d.", CreditTermKind::Days, 270},
    {"14", "300 ว.", "300 D.", "300 d.", CreditTermKind::Days, 300},
    {"15", "330 ว.", "330 D.", "330 d.", CreditTermKind::Days, 330},
    {"16", "365 ว.", "365 D.", "365 d.", CreditTermKind::Days, 365},
    {"17", "0 ด.", "0 M.", "0 m.", CreditTermKind::Months, 0},
    {"18", "1 ด.", "1 M.", "1 m.", CreditTermKind::Months, 1},
    {"19", "2 ด.", "2 M.", "2 m.", CreditTermKind::Months, 2},
    {"20", "3 ด.", "3 M.", "3 m.", CreditTermKind::Months, 3},
    {"21", "4 ด.", "4 M.", "4 m.", CreditTermKind::Months, 4},
    {"22", "5 ด.", "5 M.", "5 m.", CreditTermKind::Months, 5},
    {"23", "6 ด.", "6 M.", "6 m.", CreditTermKind::Months, 6},
    {"24", "M", "", "M", CreditTermKind::Manual, 0},
}};

// A list code "0".."24" shown as its label: Thai in Thai and Lao, the English display label in
// English; any other code or an Unknown language gives an empty text.
QString CreditTermText(ScreenLanguage language, const QString &code);

// ---- Dates ------------------------------------------------------------------------------------
// Date texts are "dd/mm/yyyy". A year of 2400 or more is a Buddhist-era year: leap years, month
// lengths and day counts use year - 543 for it, the year as written otherwise, and a result keeps
// the era of its input. None of these routines throws.

// The date that stands for "no date" (day 0 of the old date arithmetic).
QDate ZeroDate();
// "dd/mm/yyyy" with the Buddhist-era year; the zero date and an invalid date give "  /  /    ".
QString DateToThaiText(const QDate &Date);
// The date a date text names; a text of the wrong length or one that is not a date gets a message
// and gives ZeroDate().
QDate ThaiTextToDate(const QString &Text);
// True when the text is a date "dd/mm/yyyy" that exists.
bool IsValidThaiDate(const QString &Text);
// The due date of a document dated DateText under a credit term given by its code or by a label of
// the credit-term list, matched exactly. An empty date gives an empty text; the hand-typed term,
// any other term text, or a date text that is not a date give DateText unchanged.
QString DueDateFromTerm(const QString &DateText, const QString &TermText);
// The last day of a warranty or similar period ("30 ว.", "1 ด.", "1 ป." ...) that starts on
// StartText. An empty or unknown label gives StartText unchanged; a start that is not a date gets
// the message of ThaiTextToDate and gives StartText unchanged.
QString PeriodEndDate(const QString &StartText, const QString &PeriodLabel);

// ---- Numbers and text -------------------------------------------------------------------------
// True when the text is a number an amount can hold; otherwise a message and false.
bool CheckNumberText(const QString &Text);
// Text with one "0" in front unless it is exactly 8 characters long.
QString PadTo8(const QString &Text);
// The characters of text before its first blank (all of it when there is none).
QString FirstWord(const QString &Text);
// Text trimmed and filled with "0" on the left up to Width characters; never shortened.
QString ZeroPadLeft(const QString &Text, int Width);
// A stored value as a box shows it to be typed over, without display format: a real with the fifteen
// significant digits a stored real carries, never in powers of ten (1000000, not 1e+06; 0.1 + 0.2 reads
// 0.3), since the box reads back what it shows; NULL is empty.
QString StoredValueText(const QVariant &value);

// ---- Cutting text -----------------------------------------------------------------------------
// Whether c is a vowel written before the consonant it is read after (Thai เ แ โ ใ ไ, Lao ເ ແ ໂ ໃ ໄ).
bool IsLeadingVowel(QChar c);
// Where text may be cut or broken, in UTF-16 positions from the first to text's end: the end of each whole
// letter (a letter keeps its vowel and tone marks), but never right after a vowel written before its
// consonant, which goes with that consonant. Every routine that cuts or breaks a text takes its places
// from here, so a name is stored, printed, shown and copied cut at the same places.
QList<qsizetype> TextCutPoints(const QString &text);
// Whether a wrapped line may end at position at of text (0 < at < size): not inside a Thai or Lao syllable,
// that is not after a vowel written before its consonant, nor before a vowel or sign written after it
// (Thai ะ า ำ ๅ ๆ ฯ, Lao ະ າ ຳ ຽ ໆ ຯ), which is read with the letters before it, nor before a consonant
// that closes a syllable or goes with the consonant before it (ສິ|ບ, ໃຫ|ຍ່, ก|รุง). Every routine that
// wraps a text on the screen or on paper asks here, so both break a name at the same places.
bool LineMayEndAt(const QString &text, qsizetype at);
// Where a line may end when no syllable ends within it (a run of letters with no vowel written): between
// two letters, never after a vowel written before its consonant nor before a vowel, sign or mark written
// after it.
bool LetterMayEndLineAt(const QString &text, qsizetype at);
