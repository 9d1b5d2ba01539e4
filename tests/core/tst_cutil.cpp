// Shared utilities: amounts in words, dates and credit terms, number checks and text helpers.

#include "core/cglobal.h"
#include "core/cutil.h"
#include "dbsupport.h"

#include <QTest>

namespace {
// Ten characters, as long as a full date, with blanks in place of the digits. DateToThaiText gives
// it for a date that is not set, and ThaiTextToDate takes it as incomplete.
const QString NoDate = QStringLiteral("  /  /    ");
// Told when the text is too short or blank; text of full length that names no real day gets
// WrongDate instead.
const QString IncompleteDate = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
const QString WrongDate = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
// The same Thai text is expected in all three languages, as checkNumber runs through them.
const QString BadNumber = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
} // namespace

class TestCutil : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, so a language set by checkNumber does not carry over into the next
    // one.
    void cleanup() { cglobal::ResetGlobals(); }

    void words_data();
    void words();
    void wordsOneByOne_data();
    void wordsOneByOne();
    void dateToThaiText_data();
    void dateToThaiText();
    void thaiTextToDate_data();
    void thaiTextToDate();
    void isValidThaiDate_data();
    void isValidThaiDate();
    void dueDate_data();
    void dueDate();
    void termCodesAndLabelsAgree();
    void creditTermText_data();
    void creditTermText();
    void periodEnd_data();
    void periodEnd();
    void checkNumber_data();
    void checkNumber();
    void textHelpers_data();
    void textHelpers();
    void storedValueText_data();
    void storedValueText();
};

void TestCutil::words_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("thai");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("lao");
    // Zero, a negative amount and one that rounds to zero share these fixed texts; the sign of
    // -5.25 is not put in words.
    const QString zeroTh = "ศูนย์บาทถ้วน", zeroEn = "0 Baht only", zeroLo = "-0-";
    QTest::newRow("zero") << "0" << zeroTh << zeroEn << zeroLo;
    QTest::newRow("negative") << "-5.25" << zeroTh << zeroEn << zeroLo;
    QTest::newRow("rounds to zero") << "0.004" << zeroTh << zeroEn << zeroLo;
    // With no whole units the currency word still opens the text, with nothing in front of it.
    QTest::newRow("0.50") << "0.50"
                          << "บาทห้าสิบสตางค์ "
                          << "Baht And Fifty Stang"
                          << "ກີບຫ້າສິບອັດ";
    QTest::newRow("0.07") << "0.07"
                          << "บาทเจ็ดสตางค์ "
                          << "Baht And Seven Stang"
                          << "ກີບເຈັດອັດ";
    // 0.125 lies halfway between 12 and 13 hundredths and goes up to 13; rounding half to even
    // would give 12.
    QTest::newRow("half satang away from zero") << "0.125"
                                                << "บาทสิบสามสตางค์ "
                                                << "Baht And Thirteen Stang"
                                                << "ກີບສິບສາມອັດ";
    // A final one after a ten has its own form in Thai and Lao, and twenty is a special word in
    // both. English closes with "Only " and its trailing blank, which belongs to the expected
    // text.
    QTest::newRow("21") << "21"
                        << "ยี่สิบเอ็ดบาทถ้วน"
                        << "Twenty-one Baht Only "
                        << "ຊາວເອັດກີບ";
    // A lone one in the hundredths keeps the ordinary word, since no ten stands before it.
    QTest::newRow("100.01") << "100.01"
                            << "หนึ่งร้อยบาทหนึ่งสตางค์ "
                            << "One hundred Baht And One Stang"
                            << "ຫນຶ່ງຮ້ອຍກີບຫນຶ່ງອັດ";
    // The same holds for the last digit of 1,001: the tens digit is 0, so one is not in its
    // special form.
    QTest::newRow("1,001") << "1001"
                           << "หนึ่งพันหนึ่งบาทถ้วน"
                           << "One thousand One Baht Only "
                           << "ຫນຶ່ງພັນຫນຶ່ງກີບ";
    QTest::newRow("1,234.56") << "1234.56"
                              << "หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบหกสตางค์ "
                              << "One thousand Two hundred Thirty-four Baht And Fifty-six Stang"
                              << "ຫນຶ່ງພັນສອງຮ້ອຍສາມສິບສີ່ກີບຫ້າສິບຫກອັດ";
    QTest::newRow("1,250") << "1250.00"
                           << "หนึ่งพันสองร้อยห้าสิบบาทถ้วน"
                           << "One thousand Two hundred Fifty Baht Only "
                           << "ຫນຶ່ງພັນສອງຮ້ອຍຫ້າສິບກີບ";
    // Thai has a word of its own for ten thousand, while Lao and English count it as ten
    // thousands.
    QTest::newRow("10,000") << "10000"
                            << "หนึ่งหมื่นบาทถ้วน"
                            << "Ten thousand Baht Only "
                            << "ສິບພັນກີບ";
    // Thai takes 11,000 digit by digit as one ten-thousand and one thousand; Lao and English say
    // eleven and then thousand.
    QTest::newRow("11,000") << "11000"
                            << "หนึ่งหมื่นหนึ่งพันบาทถ้วน"
                            << "Eleven thousand Baht Only "
                            << "ສິບເອັດພັນກີບ";
    QTest::newRow("21,000") << "21000"
                            << "สองหมื่นหนึ่งพันบาทถ้วน"
                            << "Twenty-one thousand Baht Only "
                            << "ຊາວເອັດພັນກີບ";
    QTest::newRow("1,000,000") << "1000000.00"
                               << "หนึ่งล้านบาทถ้วน"
                               << "One million Baht Only "
                               << "ຫນຶ່ງລ້ານກີບ";
    // Zero digits leave no word: after 300 thousand comes four hundred and then five at once,
    // without tens.
    QTest::newRow("20,300,405") << "20300405"
                                << "ยี่สิบล้านสามแสนสี่ร้อยห้าบาทถ้วน"
                                << "Twenty million Three hundred thousand Four hundred Five Baht Only "
                                << "ຊາວລ້ານສາມແສນສີ່ຮ້ອຍຫ້າກີບ";
    // Rounding to 11.00 comes before the split into whole and hundredths, so the carry reaches the
    // units and no hundredths are left.
    QTest::newRow("10.999 is 11") << "10.999"
                                  << "สิบเอ็ดบาทถ้วน"
                                  << "Eleven Baht Only "
                                  << "ສິບເອັດກີບ";
    // The largest amount still written in words; every place is filled, so each place word
    // appears.
    QTest::newRow("largest") << "999999999.99"
                             << "เก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์ "
                             << "Nine hundred Ninety-nine million Nine hundred Ninety-nine thousand Nine hundred "
                                "Ninety-nine Baht And Ninety-nine Stang"
                             << "ເກ້າຮ້ອຍເກ້າສິບເກ້າລ້ານເກ້າແສນເກ້າສິບເກ້າພັນເກ້າຮ້ອຍເກ້າສິບເກ້າກີບເກ້າສິບເກ້າອັດ";
    // Rounding makes this 1,000,000,000.00, and the size is judged after rounding. From there on
    // the amount goes out in grouped figures with the currency name.
    QTest::newRow("a billion in figures") << "999999999.995"
                                          << "1,000,000,000.00 บาท"
                                          << "1,000,000,000.00 Baht"
                                          << "1,000,000,000.00 ກີບ";
    QTest::newRow("blanks around") << " 21 "
                                   << "ยี่สิบเอ็ดบาทถ้วน"
                                   << "Twenty-one Baht Only "
                                   << "ຊາວເອັດກີບ";
    // Text that is no number gives an empty text in each language, not the words for zero.
    QTest::newRow("not a number") << "12a"
                                  << ""
                                  << ""
                                  << "";
    // A grouping comma is refused too, so amounts formatted for display cannot be passed in.
    QTest::newRow("thousands separator") << "1,000"
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void TestCutil::words() {
    QFETCH(QString, amount);
    QFETCH(QString, thai);
    QFETCH(QString, english);
    QFETCH(QString, lao);
    QCOMPARE(BahtText(amount), thai);
    QCOMPARE(BahtTextEnglish(amount), english);
    QCOMPARE(KipText(amount), lao);
    // The same words from the amount held as money.
    if (const auto money = Money::parse(amount)) {
        // Texts that do not parse as money, such as "12a", have no such form, and their rows end
        // with the checks above.
        QCOMPARE(BahtText(*money), thai);
        QCOMPARE(BahtTextEnglish(*money), english);
        QCOMPARE(KipText(*money), lao);
    }
}

void TestCutil::wordsOneByOne_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("thai");
    QTest::addColumn<QStringList>("english");
    QTest::addColumn<QStringList>("lao");
    // In 919 thousand, Thai names each place while English keeps "Nineteen " as one piece. The
    // last 19 follows a zero in the hundreds, so no word for hundred comes between, and its ten
    // stands without a one before it.
    QTest::newRow("2,919,019.02") << "2919019.02" << QStringList{"สอง", "ล้าน", "เก้า", "แสน", "หนึ่ง", "หมื่น",   "เก้า",
                                                                 "พัน",  "สิบ",  "เก้า", "บาท", "สอง", "สตางค์ "}
                                  << QStringList{"Two ",      "million ", "Nine ", "hundred ", "Nineteen ", "thousand ",
                                                 "Nineteen ", "Baht ",    "And ",  "Two ",     "Stang"}
                                  << QStringList{"ສອງ", "ລ້ານ", "ເກ້າ", "ແສນ", "ສິບ",  "ເກ້າ",
                                                 "ພັນ",  "ສິບ",  "ເກ້າ", "ກີບ",  "ສອງ", "ອັດ"};
    // Sevens in nearly every place show where the pieces part: Thai and Lao split seven and ten,
    // while "Seventy-seven " is a single piece.
    QTest::newRow("2,977,777.77") << "2977777.77"
                                  << QStringList{"สอง", "ล้าน", "เก้า", "แสน", "เจ็ด", "หมื่น", "เจ็ด", "พัน",  "เจ็ด",
                                                 "ร้อย", "เจ็ด", "สิบ",  "เจ็ด", "บาท", "เจ็ด", "สิบ",  "เจ็ด", "สตางค์ "}
                                  << QStringList{"Two ",           "million ",  "Nine ",  "hundred ",
                                                 "Seventy-seven ", "thousand ", "Seven ", "hundred ",
                                                 "Seventy-seven ", "Baht ",     "And ",   "Seventy-seven ",
                                                 "Stang"}
                                  << QStringList{"ສອງ", "ລ້ານ", "ເກ້າ", "ແສນ", "ເຈັດ", "ສິບ",  "ເຈັດ", "ພັນ",  "ເຈັດ",
                                                 "ຮ້ອຍ", "ເຈັດ", "ສິບ",  "ເຈັດ", "ກີບ",  "ເຈັດ", "ສິບ",  "ເຈັດ", "ອັດ"};
    // Twenty is one piece in Thai and Lao and its one the next; the closing word of Thai and
    // English is a piece of its own.
    QTest::newRow("21") << "21" << QStringList{"ยี่สิบ", "เอ็ด", "บาท", "ถ้วน"}
                        << QStringList{"Twenty-one ", "Baht ", "Only "} << QStringList{"ຊາວ", "ເອັດ", "ກີບ"};
    // The fixed zero text is not broken up, so it stays on one line.
    QTest::newRow("zero") << "0" << QStringList{"ศูนย์บาทถ้วน"} << QStringList{"0 Baht only"} << QStringList{"-0-"};
    // Figures and currency name are two pieces, and the blank between them belongs to the figures.
    QTest::newRow("a billion in figures")
        << "999999999.995" << QStringList{"1,000,000,000.00 ", "บาท"} << QStringList{"1,000,000,000.00 ", "Baht"}
        << QStringList{"1,000,000,000.00 ", "ກີບ"};
}

// The words an amount is built from, one by one, run together into its text: a printed line may end
// between any two of them.
void TestCutil::wordsOneByOne() {
    QFETCH(QString, amount);
    QFETCH(QStringList, thai);
    QFETCH(QStringList, english);
    QFETCH(QStringList, lao);
    const auto money = Money::parse(amount);
    // Each row here must parse, as the word lists are made from money and not from text.
    QVERIFY(money);
    QCOMPARE(BahtWords(*money), thai);
    QCOMPARE(BahtWordsEnglish(*money), english);
    QCOMPARE(KipWords(*money), lao);
    // Joined with nothing in between, because each piece brings its own blank where one is needed.
    QCOMPARE(thai.join(QString()), BahtText(amount));
    QCOMPARE(english.join(QString()), BahtTextEnglish(amount));
    QCOMPARE(lao.join(QString()), KipText(amount));
}

void TestCutil::dateToThaiText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The Buddhist year is the Gregorian one plus 543: 2024 + 543 = 2567.
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << "05/03/2567";
    QTest::newRow("year end") << QDate(2000, 12, 31) << "31/12/2543";
    // ZeroDate and an invalid QDate both mean that no date is set and give the same blank form.
    QTest::newRow("zero date") << ZeroDate() << NoDate;
    QTest::newRow("no date") << QDate() << NoDate;
}

void TestCutil::dateToThaiText() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(DateToThaiText(date), text);
}

void TestCutil::thaiTextToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("buddhist era") << "05/03/2567" << QDate(2024, 3, 5) << "";
    QTest::newRow("leap day") << "29/02/2567" << QDate(2024, 2, 29) << "";
    // A year such as 2024 is taken as Gregorian already, so 543 is not subtracted from it.
    QTest::newRow("gregorian year") << "05/03/2024" << QDate(2024, 3, 5) << "";
    QTest::newRow("blanks around") << " 05/03/2567 " << QDate(2024, 3, 5) << "";
    // Eight characters where ten are needed: day and month must have two digits each, so this
    // counts as incomplete, not as wrong.
    QTest::newRow("short") << "5/3/2567" << ZeroDate() << IncompleteDate;
    // 2566 is 2023, which has no 29 February.
    QTest::newRow("no such day") << "29/02/2566" << ZeroDate() << WrongDate;
    QTest::newRow("letters") << "ab/cd/2567" << ZeroDate() << WrongDate;
    // It has the full length of ten but no digits, and still gets the message for an incomplete
    // date.
    QTest::newRow("blank date") << NoDate << ZeroDate() << IncompleteDate;
}

void TestCutil::thaiTextToDate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    // Collects the messages, so it must exist before the call; a good date is expected to leave it
    // empty.
    ScriptedPrompter prompts;
    QCOMPARE(ThaiTextToDate(text), date);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestCutil::isValidThaiDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("leap day 2567") << "29/02/2567" << true;
    QTest::newRow("no leap day 2566") << "29/02/2566" << false;
    // 2643 is 2100, which divides by 100 but not by 400. The leap rule has to be applied to the
    // Gregorian year, not to the one typed.
    QTest::newRow("no leap day 2643 (2100)") << "29/02/2643" << false;
    QTest::newRow("gregorian leap day") << "29/02/2024" << true;
    QTest::newRow("gregorian non-leap") << "29/02/2023" << false;
    QTest::newRow("31 April") << "31/04/2567" << false;
    QTest::newRow("month 13") << "15/13/2567" << false;
    QTest::newRow("day 0") << "00/01/2567" << false;
    QTest::newRow("short") << "1/1/2567" << false;
    QTest::newRow("letters") << "ab/cd/2567" << false;
    QTest::newRow("other separator") << "05-03-2567" << false;
    // Thai digits are digits to Unicode as well, but only 0 to 9 are taken.
    QTest::newRow("thai digits") << "๐๕/๐๓/๒๕๖๗" << false;
    QTest::newRow("year end") << "31/12/2567" << true;
    QTest::newRow("blanks around") << " 31/12/2567 " << true;
    QTest::newRow("empty") << "" << false;
}

void TestCutil::isValidThaiDate() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ScriptedPrompter prompts;
    QCOMPARE(IsValidThaiDate(text), valid);
    // Unlike ThaiTextToDate, this check only answers and tells the user nothing.
    QVERIFY(prompts.log.empty());
}

void TestCutil::dueDate_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("due");
    // Code 5 stands for 30 days: 16 of them lead from 15 to 31 March, the other 14 to 14 April.
    QTest::newRow("code 30 days") << "15/03/2567"
                                  << "5"
                                  << "14/04/2567";
    QTest::newRow("thai 30 days") << "15/03/2567"
                                  << "30 ว."
                                  << "14/04/2567";
    QTest::newRow("english 30 days") << "15/03/2567"
                                     << "30 D."
                                     << "14/04/2567";
    // The start, 15 March 2024, lies after that year's 29 February, so 365 days end on the same
    // day of 2025.
    QTest::newRow("365 days over a leap day") << "15/03/2567"
                                              << "16"
                                              << "15/03/2568";
    QTest::newRow("cash") << "15/03/2567"
                          << "สด"
                          << "15/03/2567";
    // Code 17 is month 0, which means the last day of the starting month.
    QTest::newRow("month end") << "15/03/2567"
                               << "17"
                               << "31/03/2567";
    // Month terms run to the end of the month they reach: one month from 15 November gives 31
    // December, not 15 December.
    QTest::newRow("next month") << "15/11/2567"
                                << "1 ด."
                                << "31/12/2567";
    // Code 19 is two months: December 2023 leads to February 2024, which has 29 days. The next row
    // starts a year later and ends on the 28th.
    QTest::newRow("into a leap february") << "15/12/2566"
                                          << "19"
                                          << "29/02/2567";
    QTest::newRow("into a common february") << "15/12/2567"
                                            << "19"
                                            << "28/02/2568";
    QTest::newRow("six months over the year") << "15/08/2567"
                                              << "6 M."
                                              << "28/02/2568";
    // Code 18 is one month; the length of February is again that of 2100, so 28 days.
    QTest::newRow("2100 is no leap year") << "15/01/2643"
                                          << "18"
                                          << "28/02/2643";
    QTest::newRow("day onto leap day") << "28/02/2567"
                                       << "1"
                                       << "29/02/2567";
    QTest::newRow("day from leap day") << "29/02/2567"
                                       << "1 D."
                                       << "01/03/2567";
    QTest::newRow("day over year end") << "31/12/2567"
                                       << "1 ว."
                                       << "01/01/2568";
    // The result keeps the era of the date that came in: a Gregorian year is not turned into a
    // Buddhist one.
    QTest::newRow("gregorian day onto leap day") << "28/02/2024"
                                                 << "1"
                                                 << "29/02/2024";
    QTest::newRow("gregorian common year") << "28/02/2023"
                                           << "1"
                                           << "01/03/2023";
    QTest::newRow("gregorian month") << "15/01/2024"
                                     << "1 M."
                                     << "29/02/2024";
    // Code 24 and its label "M" are for a due date typed by hand, so nothing is calculated and the
    // date stays.
    QTest::newRow("hand-typed") << "15/03/2567"
                                << "24"
                                << "15/03/2567";
    QTest::newRow("hand-typed label") << "15/03/2567"
                                      << "M"
                                      << "15/03/2567";
    QTest::newRow("empty term") << "15/03/2567"
                                << ""
                                << "15/03/2567";
    // Labels match letter for letter, so another case is an unknown term, and unknown terms leave
    // the date as it is.
    QTest::newRow("other case") << "15/03/2567"
                                << "CASH"
                                << "15/03/2567";
    // The lower-case form is what CreditTermText shows on an English screen; only the form with a
    // capital D is known as a term here.
    QTest::newRow("display label") << "15/03/2567"
                                   << "30 d."
                                   << "15/03/2567";
    // Terms are not trimmed either, so the blank at the end makes this one unknown.
    QTest::newRow("trailing blank") << "15/03/2567"
                                    << "1 ว. "
                                    << "15/03/2567";
    QTest::newRow("code out of range") << "15/03/2567"
                                       << "25"
                                       << "15/03/2567";
    // A date that cannot be read comes back exactly as given, and no message is shown; the rows
    // below hold the same for impossible and blank dates.
    QTest::newRow("empty date") << ""
                                << "5"
                                << "";
    QTest::newRow("no such day") << "31/02/2567"
                                 << "5"
                                 << "31/02/2567";
    QTest::newRow("letters") << "ab/cd/2567"
                             << "18"
                             << "ab/cd/2567";
    QTest::newRow("blank date") << NoDate << "5" << NoDate;
}

void TestCutil::dueDate() {
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, due);
    ScriptedPrompter prompts;
    QCOMPARE(DueDateFromTerm(date, term), due);
    QVERIFY(prompts.log.empty());
}

// The list position is the code the document headers store, and a register's label must give the
// same due date as the code.
void TestCutil::termCodesAndLabelsAgree() {
    const QString date = QStringLiteral("31/01/2567");
    for (std::size_t i = 0; i < CreditTerms.size(); ++i) {
        const CreditTerm &t = CreditTerms[i];
        // Inserting or moving an entry would shift the positions and change the meaning of codes
        // already stored.
        QCOMPARE(QString::fromUtf8(t.code), QString::number(i));
        const QString byCode = DueDateFromTerm(date, QString::fromUtf8(t.code));
        QCOMPARE(DueDateFromTerm(date, QString::fromUtf8(t.thaiLabel)), byCode);
        // A term may have no English label, and an empty one would count as unknown and leave the
        // date unchanged.
        if (*t.englishLabel)
            QCOMPARE(DueDateFromTerm(date, QString::fromUtf8(t.englishLabel)), byCode);
        // 31 January is its own month end, so only cash, month 0 and the hand-typed term keep it.
        QCOMPARE(byCode == date, t.kind == CreditTermKind::Manual || t.amount == 0);
    }
}

void TestCutil::creditTermText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("thai cash") << "0"
                               << "0"
                               << "สด";
    // Lao has no labels of its own and shows the Thai ones.
    QTest::newRow("lao shows thai") << "2"
                                    << "16"
                                    << "365 ว.";
    QTest::newRow("thai months") << "0"
                                 << "23"
                                 << "6 ด.";
    QTest::newRow("english cash") << "1"
                                  << "0"
                                  << "Cash";
    QTest::newRow("english days") << "1"
                                  << "1"
                                  << "1 d.";
    // Month 0, the end of the current month, is shown with its number like the other month terms.
    QTest::newRow("english months") << "1"
                                    << "17"
                                    << "0 m.";
    QTest::newRow("hand-typed") << "1"
                                << "24"
                                << "M";
    // The last code is 24; anything past it gives an empty text.
    QTest::newRow("beyond the list") << "0"
                                     << "25"
                                     << "";
    // -1 is the index Qt gives for a list with no selection, so it can arrive here as text and
    // must be harmless.
    QTest::newRow("nothing selected") << "0"
                                      << "-1"
                                      << "";
    // Only codes are looked up here, whereas DueDateFromTerm takes labels as well.
    QTest::newRow("a label is no code") << "1"
                                        << "30 D."
                                        << "";
    QTest::newRow("unknown language") << "3"
                                      << "5"
                                      << "";
}

void TestCutil::creditTermText() {
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(CreditTermText(languageFromSetting(language), code), text);
}

void TestCutil::periodEnd_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // The start counts as the first day: 15 January plus 29 is 13 February. DueDateFromTerm would
    // add the full 30.
    QTest::newRow("30 days") << "15/01/2567"
                             << "30 ว."
                             << "13/02/2567"
                             << "";
    // The three days are 28 February, 29 February and 1 March 2024, both ends included.
    QTest::newRow("3 days over a leap day") << "28/02/2567"
                                            << "3 ว."
                                            << "01/03/2567"
                                            << "";
    QTest::newRow("gregorian 30 days") << "15/01/2024"
                                       << "30 ว."
                                       << "13/02/2024"
                                       << "";
    // A month runs to the day before the same day of the next month, so from the 15th to the 14th,
    // not to the month's end as a credit term does.
    QTest::newRow("month mid") << "15/01/2567"
                               << "1 ด."
                               << "14/02/2567"
                               << "";
    QTest::newRow("month day 5") << "05/03/2567"
                                 << "1 ด."
                                 << "04/04/2567"
                                 << "";
    // The day before 1 April is 31 March, so a period from the first fills exactly one calendar
    // month.
    QTest::newRow("month from the first") << "01/03/2567"
                                          << "1 ด."
                                          << "31/03/2567"
                                          << "";
    QTest::newRow("month from 1 December") << "01/12/2566"
                                           << "1 ด."
                                           << "31/12/2566"
                                           << "";
    // Late starting days do not follow the day-before pattern: 28 January 2024 gives 29 February,
    // not the 27th.
    QTest::newRow("month from the 28th") << "28/01/2567"
                                         << "1 ด."
                                         << "29/02/2567"
                                         << "";
    QTest::newRow("month from the 31st") << "31/01/2568"
                                         << "1 ด."
                                         << "28/02/2568"
                                         << "";
    // 30 April gives 30 May, neither the 29th nor the month's last day; 29 February in the next
    // row likewise gives 29 March.
    QTest::newRow("month from the 30th") << "30/04/2567"
                                         << "1 ด."
                                         << "30/05/2567"
                                         << "";
    QTest::newRow("month from leap day") << "29/02/2567"
                                         << "1 ด."
                                         << "29/03/2567"
                                         << "";
    QTest::newRow("six months over the year") << "15/08/2567"
                                              << "6 ด."
                                              << "14/02/2568"
                                              << "";
    QTest::newRow("gregorian month") << "31/01/2024"
                                     << "1 ด."
                                     << "29/02/2024"
                                     << "";
    // A year ends on the same day, 15 March to 15 March, and not one day earlier as a month does.
    QTest::newRow("year") << "15/03/2567"
                          << "1 ป."
                          << "15/03/2568"
                          << "";
    // A start on 1 January is different: the period closes on 31 December of the same year.
    QTest::newRow("year from 1 January") << "01/01/2567"
                                         << "1 ป."
                                         << "31/12/2567"
                                         << "";
    QTest::newRow("year from leap day") << "29/02/2567"
                                        << "1 ป."
                                        << "28/02/2568"
                                        << "";
    // 2570 is 2027, a common year, so the end falls on 28 February.
    QTest::newRow("three years onto leap day") << "29/02/2567"
                                               << "3 ป."
                                               << "28/02/2570"
                                               << "";
    QTest::newRow("empty label") << "15/03/2567"
                                 << ""
                                 << "15/03/2567"
                                 << "";
    // A label outside the known list leaves the start date unchanged and gives no message, as the
    // empty label does.
    QTest::newRow("unknown label") << "15/03/2567"
                                   << "240 ว."
                                   << "15/03/2567"
                                   << "";
    // A bad start also comes back unchanged, but here the user is told why, while DueDateFromTerm
    // stays silent.
    QTest::newRow("short start") << "5/3/2567"
                                 << "3 ว."
                                 << "5/3/2567" << IncompleteDate;
    QTest::newRow("no such start") << "31/02/2567"
                                   << "1 ด."
                                   << "31/02/2567" << WrongDate;
    QTest::newRow("letters") << "ab/cd/2567"
                             << "1 ป."
                             << "ab/cd/2567" << WrongDate;
}

void TestCutil::periodEnd() {
    QFETCH(QString, start);
    QFETCH(QString, label);
    QFETCH(QString, end);
    QFETCH(QString, message);
    ScriptedPrompter prompts;
    QCOMPARE(PeriodEndDate(start, label), end);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestCutil::checkNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("decimal") << "12.50" << true;
    // Blanks around the number and a minus sign are both accepted.
    QTest::newRow("negative with blanks") << " -3 " << true;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("grouped") << "1,000" << false;
    QTest::newRow("quote") << "5'" << false;
    // Written correctly, but fifteen digits are more than an amount can hold, so the check covers
    // range as well as form.
    QTest::newRow("beyond an amount") << "999999999999999" << false;
}

void TestCutil::checkNumber() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    for (const char *language : {"0", "1", "2"}) {
        cglobal::Language = languageFromSetting(QString::fromLatin1(language));
        // A new prompter for each language starts with no messages, so one refusal gives exactly
        // one text.
        ScriptedPrompter prompts;
        QCOMPARE(CheckNumberText(text), ok);
        QCOMPARE(prompts.texts(), ok ? QStringList() : QStringList{BadNumber});
    }
}

void TestCutil::textHelpers_data() {
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    // PadTo8 puts a single zero in front of a text that is not eight long; seven characters become
    // eight.
    QTest::newRow("pad seven") << "PadTo8"
                               << "1234567" << 0 << "01234567";
    QTest::newRow("pad eight") << "PadTo8"
                               << "12345678" << 0 << "12345678";
    // Nine characters get the zero too and become ten, and an empty text becomes "0". The helper
    // does not fill up to eight.
    QTest::newRow("pad nine") << "PadTo8"
                              << "123456789" << 0 << "0123456789";
    QTest::newRow("pad empty") << "PadTo8"
                               << "" << 0 << "0";
    QTest::newRow("first word") << "FirstWord"
                                << "12 Main Road" << 0 << "12";
    QTest::newRow("one word") << "FirstWord"
                              << "Bangkok" << 0 << "Bangkok";
    // The word ends at the first blank, so a leading blank gives an empty word; the text is not
    // trimmed first.
    QTest::newRow("leading blank") << "FirstWord"
                                   << " Bangkok" << 0 << "";
    // Here the blanks are removed before the zeros go in, so " 42 " becomes four zeros and 42.
    QTest::newRow("zero pad") << "ZeroPadLeft"
                              << " 42 " << 6 << "000042";
    // A text longer than the width stays whole and is not cut.
    QTest::newRow("zero pad long") << "ZeroPadLeft"
                                   << "1234567" << 6 << "1234567";
    // Blanks alone give an empty text, not six zeros, so an unfilled field does not turn into a
    // number.
    QTest::newRow("zero pad blanks") << "ZeroPadLeft"
                                     << "   " << 6 << "";
}

void TestCutil::textHelpers() {
    QFETCH(QString, helper);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, result);
    // Only ZeroPadLeft takes the width, so the rows of the other two carry 0. A helper name that
    // matches neither of the first two also ends there.
    const QString got = helper == "PadTo8"      ? PadTo8(text)
                        : helper == "FirstWord" ? FirstWord(text)
                                                : ZeroPadLeft(text, width);
    QCOMPARE(got, result);
}

QTEST_MAIN(TestCutil)
#include "tst_cutil.moc"

void TestCutil::storedValueText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // The default number format of Qt would write 1e+06, which is why whole reals are tested for
    // plain digits.
    QTest::newRow("a million") << QVariant(1000000.0) << "1000000";
    // Eleven significant digits must survive; the usual six would round this to a billion.
    QTest::newRow("a kip bill") << QVariant(999999999.99) << "999999999.99";
    QTest::newRow("a fraction") << QVariant(4.2) << "4.2";
    // The sum is 0.30000000000000004 as a double and has to come out as 0.3.
    QTest::newRow("a sum of reals") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("negative") << QVariant(-3.5) << "-3.5";
    QTest::newRow("negative whole") << QVariant(-1000000.0) << "-1000000";
    QTest::newRow("small") << QVariant(0.0001) << "0.0001";
    // Seventeen digits are still written out in full, without an exponent.
    QTest::newRow("beyond fifteen digits") << QVariant(1e16) << "10000000000000000";
    QTest::newRow("zero") << QVariant(0.0) << "0";
    QTest::newRow("integer") << QVariant(7) << "7";
    // A value that is already text passes through untouched, even when it looks like a number.
    QTest::newRow("text") << QVariant(QStringLiteral("1e+06")) << "1e+06";
    // A null value becomes an empty text, unlike the zero above, which is written as 0.
    QTest::newRow("null") << QVariant() << "";
}

void TestCutil::storedValueText() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(StoredValueText(value), text);
}
