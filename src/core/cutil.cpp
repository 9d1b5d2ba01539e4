#include "core/cutil.h"

#include <QTextBoundaryFinder>

#include "core/cglobal.h"
#include "core/prompter.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// ---- Amounts in words -------------------------------------------------------------------------

enum class WordLang { Thai, English, Lao };

constexpr std::int64_t WordsLimitCents = 100000000000LL; // 1,000,000,000.00

// Reads a C-locale decimal text as satang, halves away from zero. Amounts of sixteen integer digits
// or more are not amounts this system holds.
std::optional<std::int64_t> centsOfText(const QString &text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    int intDigits = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) {
        whole = whole * 10 + (s[i].unicode() - '0');
        ++intDigits;
        if (whole >= 1000000000000000LL)
            return std::nullopt;
    }
    int frac = 0, fracDigits = 0;
    bool roundUp = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        for (++i; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) {
            const int d = s[i].unicode() - '0';
            if (fracDigits < 2)
                frac = frac * 10 + d;
            else if (fracDigits == 2)
                roundUp = d >= 5; // halves away from zero: later digits cannot change the outcome
            ++fracDigits;
        }
    }
    if (i != s.size() || (intDigits == 0 && fracDigits == 0))
        return std::nullopt;
    if (fracDigits == 1)
        frac *= 10;
    const std::int64_t cents = whole * 100 + frac + (roundUp ? 1 : 0);
    return negative ? -cents : cents;
}

// "1,234,567,890.00": the figures printed where the words cannot go.
QString groupedFigures(std::int64_t cents) {
    QString whole = QString::number(cents / 100);
    for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
        whole.insert(pos, QLatin1Char(','));
    return whole + QStringLiteral(".%1").arg(int(cents % 100), 2, 10, QLatin1Char('0'));
}

std::int64_t centsOfMoney(Money amount) {
    return amount.round2().raw() / (Money::Scale / 100);
}

const char *const ThaiUnits[] = {"", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"};
const char *const LaoUnits[] = {"", "ຫນຶ່ງ", "ສອງ", "ສາມ", "ສີ່", "ຫ້າ", "ຫກ", "ເຈັດ", "ແປດ", "ເກ້າ"};
const char *const EnglishUnits[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
const char *const EnglishTeens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                    "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char *const EnglishTens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                   "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

QString u(const char *utf8) {
    return QString::fromUtf8(utf8);
}

QString unitWord(WordLang lang, int digit) {
    switch (lang) {
    case WordLang::Thai:
        return u(ThaiUnits[digit]);
    case WordLang::Lao:
        return u(LaoUnits[digit]);
    case WordLang::English:
        break;
    }
    return u(EnglishUnits[digit]);
}

// The words for 1..99, each number word a piece of its own ("ห้า", "สิบ", "เอ็ด"): Thai and Lao run
// their words together, and a printed line may end only between two of them. An English word of two
// digits ("Forty-two") is one piece.
void addTwoDigitWords(QStringList &words, WordLang lang, int n) {
    if (n < 10) {
        words << unitWord(lang, n);
        return;
    }
    const int tens = n / 10, ones = n % 10;
    if (lang == WordLang::English) {
        if (tens == 1) {
            words << u(EnglishTeens[ones]);
            return;
        }
        QString w = u(EnglishTens[tens]);
        if (ones != 0)
            w += QLatin1Char('-') + unitWord(lang, ones).toLower();
        words << w;
        return;
    }
    const bool thai = lang == WordLang::Thai;
    const QString ten = thai ? u("สิบ") : u("ສິບ");
    if (tens == 2)
        words << (thai ? u("ยี่สิบ") : u("ຊາວ"));
    else if (tens == 1)
        words << ten;
    else
        words << unitWord(lang, tens) << ten;
    if (ones == 1)
        words << (thai ? u("เอ็ด") : u("ເອັດ"));
    else if (ones != 0)
        words << unitWord(lang, ones);
}

QString hundredWord(WordLang lang) {
    return lang == WordLang::Thai ? u("ร้อย") : lang == WordLang::Lao ? u("ຮ້ອຍ") : u("hundred");
}

// A group of three digits: "one hundred" and the words of its last two digits.
void addHundredsForm(QStringList &words, WordLang lang, int group) {
    const int a = group / 100, bc = group % 100;
    if (a != 0)
        words << unitWord(lang, a) << hundredWord(lang);
    if (bc != 0)
        addTwoDigitWords(words, lang, bc);
}

void addThousandsForm(QStringList &words, WordLang lang, int group) {
    const int a = group / 100, b = group / 10 % 10, c = group % 10, bc = group % 100;
    switch (lang) {
    case WordLang::Thai:
        if (a != 0)
            words << unitWord(lang, a) << u("แสน");
        if (b != 0)
            words << unitWord(lang, b) << u("หมื่น");
        if (c != 0)
            words << unitWord(lang, c) << u("พัน");
        break;
    case WordLang::Lao:
        if (a != 0)
            words << unitWord(lang, a) << u("ແສນ");
        if (bc != 0) {
            addTwoDigitWords(words, lang, bc);
            words << u("ພັນ");
        }
        break;
    case WordLang::English:
        addHundredsForm(words, lang, group);
        words << u("thousand");
        break;
    }
}

QString currencyUnit(WordLang lang) {
    return lang == WordLang::Thai ? u("บาท") : lang == WordLang::Lao ? u("ກີບ") : u("Baht");
}

// The words of an amount, in order; English words but the last carry the blank that follows them, so
// that the pieces run together give the text.
QStringList amountWordList(std::int64_t cents, WordLang lang) {
    if (cents <= 0)
        return {lang == WordLang::Thai ? u("ศูนย์บาทถ้วน") : lang == WordLang::Lao ? u("-0-") : u("0 Baht only")};
    if (cents >= WordsLimitCents)
        return {groupedFigures(cents) + QLatin1Char(' '), currencyUnit(lang)};

    const std::int64_t whole = cents / 100;
    const int millions = int(whole / 1000000), thousands = int(whole / 1000 % 1000), units = int(whole % 1000);
    const int hundredths = int(cents % 100);

    QStringList words;
    if (millions != 0) {
        addHundredsForm(words, lang, millions);
        words << (lang == WordLang::Thai ? u("ล้าน") : lang == WordLang::Lao ? u("ລ້ານ") : u("million"));
    }
    if (thousands != 0)
        addThousandsForm(words, lang, thousands);
    if (units != 0)
        addHundredsForm(words, lang, units);
    words << currencyUnit(lang);

    if (hundredths == 0) {
        if (lang == WordLang::Thai)
            words << u("ถ้วน");
        else if (lang == WordLang::English)
            words << u("Only ");
    } else if (lang == WordLang::Thai) {
        addTwoDigitWords(words, lang, hundredths);
        words << u("สตางค์ ");
    } else if (lang == WordLang::Lao) {
        addTwoDigitWords(words, lang, hundredths);
        words << u("ອັດ");
    } else {
        words << u("And");
        addTwoDigitWords(words, lang, hundredths);
        words << u("Stang");
    }
    // Thai and Lao write their words without blanks between them.
    if (lang == WordLang::English) {
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            words[i] += QLatin1Char(' ');
    }
    return words;
}

QStringList textWordList(const QString &amountText, WordLang lang) {
    const auto cents = centsOfText(amountText);
    return cents ? amountWordList(*cents, lang) : QStringList();
}

// ---- Dates ------------------------------------------------------------------------------------

struct DateParts {
    int day = 0, month = 0, year = 0; // the year as written
};

int calendarYear(int writtenYear) {
    return writtenYear >= 2400 ? writtenYear - 543 : writtenYear;
}

int MonthLength(int month, int writtenYear) {
    switch (month) {
    case 2:
        return QDate::isLeapYear(calendarYear(writtenYear)) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

bool digitsAt(const QString &s, qsizetype from, qsizetype count) {
    for (qsizetype i = from; i < from + count; ++i)
        if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return false;
    return true;
}

// "dd/mm/yyyy" (blanks around it allowed) split into its numbers; nothing for any other shape.
std::optional<DateParts> splitDateText(const QString &text) {
    const QString s = text.trimmed();
    if (s.size() != 10 || s[2] != QLatin1Char('/') || s[5] != QLatin1Char('/') || !digitsAt(s, 0, 2) ||
        !digitsAt(s, 3, 2) || !digitsAt(s, 6, 4))
        return std::nullopt;
    return DateParts{s.mid(0, 2).toInt(), s.mid(3, 2).toInt(), s.mid(6, 4).toInt()};
}

bool exists(const DateParts &p) {
    return p.year > 0 && p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= MonthLength(p.month, p.year);
}

std::optional<DateParts> readDate(const QString &text) {
    auto p = splitDateText(text);
    if (!p || !exists(*p))
        return std::nullopt;
    return p;
}

QString joinDate(int day, int month, int year) {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// Counts days on the calendar behind the written year and writes the result in the same era.
QString addDays(const DateParts &p, int days) {
    const int shift = p.year - calendarYear(p.year);
    const QDate d = QDate(calendarYear(p.year), p.month, p.day).addDays(days);
    return joinDate(d.day(), d.month(), d.year() + shift);
}

// The last day of the month `months` after the date's month.
QString MonthEndAfter(const DateParts &p, int months) {
    const int index = p.month - 1 + months;
    const int month = index % 12 + 1;
    const int year = p.year + index / 12;
    return joinDate(MonthLength(month, year), month, year);
}

// A period of whole months ends the day before the start day's number in the target month, with
// the month ends and the first of the month handled as shops count them.
QString PeriodMonthsEnd(const DateParts &p, int months) {
    const int index = p.month - 1 + months;
    const int month = index % 12 + 1;
    const int year = p.year + index / 12;
    if (p.day == 1) {
        if (month == 1)
            return joinDate(31, 12, year - 1);
        return joinDate(MonthLength(month - 1, year), month - 1, year);
    }
    if (p.day <= 27)
        return joinDate(p.day - 1, month, year);
    if (p.day == 28)
        return joinDate(MonthLength(month, year), month, year);
    return joinDate(std::min(p.day, MonthLength(month, year)), month, year);
}

QString PeriodYearsEnd(const DateParts &p, int years) {
    const int year = p.year + years;
    if (p.day == 1 && p.month == 1)
        return joinDate(31, 12, year - 1);
    if (p.month == 2)
        return joinDate(std::min(p.day, MonthLength(2, year)), 2, year);
    return joinDate(p.day, p.month, year);
}

enum class PeriodKind { Days, Months, Years };

struct PeriodRule {
    const char *label;
    PeriodKind kind;
    int amount;
};

constexpr PeriodRule PeriodRules[] = {
    {"3 ว.", PeriodKind::Days, 3},   {"7 ว.", PeriodKind::Days, 7},     {"15 ว.", PeriodKind::Days, 15},
    {"30 ว.", PeriodKind::Days, 30}, {"45 ว.", PeriodKind::Days, 45},   {"60 ว.", PeriodKind::Days, 60},
    {"90 ว.", PeriodKind::Days, 90}, {"120 ว.", PeriodKind::Days, 120}, {"180 ว.", PeriodKind::Days, 180},
    {"1 ด.", PeriodKind::Months, 1}, {"2 ด.", PeriodKind::Months, 2},   {"3 ด.", PeriodKind::Months, 3},
    {"4 ด.", PeriodKind::Months, 4}, {"5 ด.", PeriodKind::Months, 5},   {"6 ด.", PeriodKind::Months, 6},
    {"1 ป.", PeriodKind::Years, 1},  {"2 ป.", PeriodKind::Years, 2},    {"3 ป.", PeriodKind::Years, 3},
};

const CreditTerm *findCreditTerm(const QString &term) {
    for (const CreditTerm &t : CreditTerms) {
        if (term == u(t.code) || term == u(t.thaiLabel) || (*t.englishLabel && term == u(t.englishLabel)))
            return &t;
    }
    return nullptr;
}

const QString IncompleteDateMessage = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
const QString WrongDateMessage = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");

// A start date for the period and warranty rules; a text that is not a date is told to the user.
std::optional<DateParts> readStartDate(const QString &text) {
    if (text.trimmed().size() != 10) {
        prompter().info(IncompleteDateMessage);
        return std::nullopt;
    }
    auto p = readDate(text);
    if (!p)
        prompter().info(WrongDateMessage);
    return p;
}

} // namespace

// ---- Amounts in words -------------------------------------------------------------------------

QString BahtText(const QString &AmountText) {
    return textWordList(AmountText, WordLang::Thai).join(QString());
}
QString BahtTextEnglish(const QString &AmountText) {
    return textWordList(AmountText, WordLang::English).join(QString());
}
QString KipText(const QString &AmountText) {
    return textWordList(AmountText, WordLang::Lao).join(QString());
}
QString BahtText(Money amount) {
    return BahtWords(amount).join(QString());
}
QString BahtTextEnglish(Money amount) {
    return BahtWordsEnglish(amount).join(QString());
}
QString KipText(Money amount) {
    return KipWords(amount).join(QString());
}
QStringList BahtWords(Money amount) {
    return amountWordList(centsOfMoney(amount), WordLang::Thai);
}
QStringList BahtWordsEnglish(Money amount) {
    return amountWordList(centsOfMoney(amount), WordLang::English);
}
QStringList KipWords(Money amount) {
    return amountWordList(centsOfMoney(amount), WordLang::Lao);
}

// ---- Credit terms -----------------------------------------------------------------------------

QString CreditTermText(ScreenLanguage lang, const QString &code) {
    const bool english = lang == ScreenLanguage::English;
    if (!english && lang != ScreenLanguage::Thai && lang != ScreenLanguage::Lao)
        return QString();
    for (const CreditTerm &t : CreditTerms) {
        if (code == u(t.code))
            return u(english ? t.englishShown : t.thaiLabel);
    }
    return QString();
}

// ---- Dates ------------------------------------------------------------------------------------

QDate ZeroDate() {
    return QDate(1899, 12, 30);
}

QString DateToThaiText(const QDate &Date) {
    if (!Date.isValid() || Date == ZeroDate())
        return QStringLiteral("  /  /    ");
    return joinDate(Date.day(), Date.month(), Date.year() + 543);
}

QDate ThaiTextToDate(const QString &Text) {
    const auto p = readStartDate(Text);
    return p ? QDate(calendarYear(p->year), p->month, p->day) : ZeroDate();
}

bool IsValidThaiDate(const QString &Text) {
    return readDate(Text).has_value();
}

QString DueDateFromTerm(const QString &DateText, const QString &TermText) {
    if (DateText.isEmpty())
        return QString();
    const CreditTerm *term = findCreditTerm(TermText);
    const auto date = readDate(DateText);
    if (!term || !date || term->kind == CreditTermKind::Manual)
        return DateText;
    if (term->kind == CreditTermKind::Days)
        return addDays(*date, term->amount);
    return MonthEndAfter(*date, term->amount);
}

QString PeriodEndDate(const QString &StartText, const QString &PeriodLabel) {
    const PeriodRule *period = nullptr;
    for (const auto &p : PeriodRules) {
        if (PeriodLabel == u(p.label))
            period = &p;
    }
    if (!period)
        return StartText;
    const auto start = readStartDate(StartText);
    if (!start)
        return StartText;
    switch (period->kind) {
    case PeriodKind::Days:
        return addDays(*start, period->amount - 1); // the start day is the first day of the period
    case PeriodKind::Months:
        return PeriodMonthsEnd(*start, period->amount);
    case PeriodKind::Years:
        break;
    }
    return PeriodYearsEnd(*start, period->amount);
}

// ---- Numbers and text -------------------------------------------------------------------------

bool CheckNumberText(const QString &Text) {
    if (Money::parse(Text))
        return true;
    prompter().info(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
    return false;
}

QString PadTo8(const QString &Text) {
    return Text.size() == 8 ? Text : QLatin1Char('0') + Text;
}

QString FirstWord(const QString &Text) {
    const qsizetype blank = Text.indexOf(QLatin1Char(' '));
    return blank < 0 ? Text : Text.left(blank);
}

QString ZeroPadLeft(const QString &Text, int Width) {
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return t;
    return t.rightJustified(Width, QLatin1Char('0'));
}

QString StoredValueText(const QVariant &value) {
    if (value.isNull())
        return QString();
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return value.toString();
    const double d = value.toDouble();
    // Whole numbers, most of a register's reals (zero too, which has no digits to count), are integers.
    if (d == std::trunc(d) && std::abs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    const int wholeDigits = qBound(0, int(std::floor(std::log10(std::abs(d)))) + 1, 15);
    return WithoutTrailingZeros(QString::number(d, 'f', 15 - wholeDigits));
}

bool IsLeadingVowel(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0E40 && u <= 0x0E44) || (u >= 0x0EC0 && u <= 0x0EC4);
}

namespace {
bool IsFollowingSign(QChar c) {
    switch (c.unicode()) {
    case 0x0E2F:
    case 0x0E30:
    case 0x0E32:
    case 0x0E33:
    case 0x0E45:
    case 0x0E46:
    case 0x0EAF:
    case 0x0EB0:
    case 0x0EB2:
    case 0x0EB3:
    case 0x0EBD:
    case 0x0EC6:
        return true;
    default:
        return false;
    }
}
} // namespace

namespace {

bool isThaiOrLao(QChar c) {
    return c.unicode() >= 0x0E00 && c.unicode() <= 0x0EFF;
}

// A Thai or Lao consonant (Lao ໜ ໝ ໞ ໟ, each written as one letter, among them).
bool isConsonant(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0E01 && u <= 0x0E2E) || (u >= 0x0E81 && u <= 0x0EAE) || (u >= 0x0EDC && u <= 0x0EDF);
}

// Letters written for a vowel after a consonant (Thai อ ว, Lao ອ ວ), read with the consonant before them.
bool isVowelLetter(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x0E2D || u == 0x0E27 || u == 0x0EAD || u == 0x0EA7;
}

// Whether second goes with the consonant first as one sound: a silent ห / ຫ leading a soft consonant, or
// ร ล ว / ຣ ລ ວ after a consonant.
bool formsCluster(QChar first, QChar second) {
    const char16_t a = first.unicode(), b = second.unicode();
    if (a == 0x0E2B) // ห
        return b == 0x0E07 || b == 0x0E0D || b == 0x0E19 || b == 0x0E21 || b == 0x0E22 || b == 0x0E23 || b == 0x0E25 ||
               b == 0x0E27;
    if (a == 0x0EAB) // ຫ
        return b == 0x0E87 || b == 0x0E8D || b == 0x0E99 || b == 0x0EA1 || b == 0x0EA3 || b == 0x0EA5 || b == 0x0EA7;
    // Thai: only the letters a cluster begins with (กร ปล ขว ...; จร ซร ศร สร with the ร unread), so that
    // a final before ร or ล keeps its break (ลด|ราคา).
    static const QString withR = QStringLiteral("กขคตปพบฟทจซศส"), withL = QStringLiteral("กขคปพผบฟ"),
                         withW = QStringLiteral("กขค");
    if (b == 0x0E23)
        return withR.contains(first);
    if (b == 0x0E25)
        return withL.contains(first);
    if (b == 0x0E27)
        return withW.contains(first);
    return isConsonant(first) && (b == 0x0EA3 || b == 0x0EA5 || b == 0x0EA7);
}

// Whether the consonant at i begins a syllable as the text is written: a vowel sign or mark, a vowel
// written after it or a letter standing for a vowel follows it. A consonant with none of them closes the
// syllable before it (a final) or is read with the letter after it.
bool beginsSyllable(const QString &text, qsizetype i) {
    if (i + 1 >= text.size())
        return false;
    const QChar next = text.at(i + 1);
    // The signs of repetition and abbreviation (ๆ ฯ ໆ ຯ) follow a whole syllable: they carry no vowel.
    const bool repeats =
        next == QChar(0x0E46) || next == QChar(0x0E2F) || next == QChar(0x0EC6) || next == QChar(0x0EAF);
    // A letter under the sign of silence (Thai ์, Lao ໌) is not read at all.
    const bool silent = next == QChar(0x0E4C) || next == QChar(0x0ECC);
    return (next.isMark() && !silent) || (IsFollowingSign(next) && !repeats) || isVowelLetter(next);
}

bool isToneMark(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0E48 && u <= 0x0E4B) || (u >= 0x0EC8 && u <= 0x0ECB);
}

// Vowel signs written above or below a consonant (Thai ิ ี ึ ื ุ ู, Lao ິ ີ ຶ ື ຸ ູ).
bool isUpperOrLowerVowel(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0E34 && u <= 0x0E39) || (u >= 0x0EB4 && u <= 0x0EB9);
}

// Whether the consonant at i ends the syllable it closes, as the vowel before it tells: a vowel that is
// always closed (Thai ั ็, Lao ັ ົ), a long a (า າ ຽ), a vowel sign above or below (unless the consonant is
// itself part of the vowel, as อ in เมือง or ย in เสีย), a vowel written before the consonant ahead of it,
// or a letter standing for a vowel (ส่วน, ຂອງ).
bool closesSyllable(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    if (!isConsonant(c))
        return false;
    // The letter before position at, over any tone marks.
    const auto letterBefore = [&text](qsizetype at) {
        while (at > 0 && isToneMark(text.at(at - 1)))
            --at;
        return at - 1;
    };
    const qsizetype j = letterBefore(i);
    if (j < 0)
        return false;
    const char16_t p = text.at(j).unicode();
    if (p == 0x0E31 || p == 0x0E47 || p == 0x0EB1 || p == 0x0EBB || p == 0x0E32 || p == 0x0EB2 || p == 0x0EBD)
        return true;
    if (isUpperOrLowerVowel(text.at(j)))
        return !isVowelLetter(c) && c != QChar(0x0E22) && c != QChar(0x0E8D);
    // A vowel written before two consonants that are no cluster: the second closes it (เศษ, เทพ, ເສດ).
    if (isConsonant(text.at(j)) && j > 0 && IsLeadingVowel(text.at(j - 1)))
        return !formsCluster(text.at(j), c);
    if (!isVowelLetter(text.at(j)))
        return false;
    const qsizetype k = letterBefore(j);
    return k >= 0 && (isConsonant(text.at(k)) || isUpperOrLowerVowel(text.at(k)));
}

} // namespace

bool LetterMayEndLineAt(const QString &text, qsizetype at) {
    if (at <= 0 || at >= text.size())
        return true;
    // A mark or the second half of a pair belongs to the letter before it.
    const QChar next = text.at(at);
    if (next.isMark() || next.isLowSurrogate())
        return false;
    return !IsLeadingVowel(text.at(at - 1)) && !IsFollowingSign(next);
}

bool LineMayEndAt(const QString &text, qsizetype at) {
    if (!LetterMayEndLineAt(text, at))
        return false;
    if (at <= 0 || at >= text.size())
        return true;
    const QChar next = text.at(at);
    const QChar before = text.at(at - 1);
    // Inside a Thai or Lao word a line begins only with a consonant that begins a syllable: never with a
    // final consonant (ສິ|ບ, เข้|ม), nor inside a cluster (ໃຫ|ຍ່, ก|รุง). After a consonant that closes its
    // syllable the next one begins a syllable of its own, also as a cluster's first letter (หัส|ลูก), and
    // where no vowel is written for it (ส่วน|ลด, รหัส|พนักงาน), unless it ends its word (สามาร|ถ, สูต|รเข้ม).
    if (isConsonant(next) && isThaiOrLao(before) && !before.isSpace()) {
        const bool afterFinal = closesSyllable(text, at - 1);
        if (beginsSyllable(text, at))
            return afterFinal || !(isConsonant(before) && formsCluster(before, next));
        // A syllable that ends in ะ or ำ (ະ ຳ) is whole: a cluster may follow (น้ำ|ปลา).
        const bool afterWhole =
            before == QChar(0x0E30) || before == QChar(0x0E33) || before == QChar(0x0EB0) || before == QChar(0x0EB3);
        return (afterFinal || afterWhole) && at + 1 < text.size() && isConsonant(text.at(at + 1));
    }
    return true;
}

QList<qsizetype> TextCutPoints(const QString &text) {
    QList<qsizetype> points;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
        if (at == text.size() || !IsLeadingVowel(text.at(at - 1)))
            points.append(at);
    }
    return points;
}
