#include "core/cutil.h"
#include "gridtext.h"
#include "ui/gridheaders.h"

#include <QApplication>
#include <QFont>
#include <QTest>
#include <QTextLayout>

// A grid's wrapped cell breaks a name as the print does: never inside a syllable (a line ending on a vowel
// written before its consonant, or the next line beginning with a vowel, sign or mark read with the letters
// before it), at any width a column may have, in Thai, Lao and English; the text stays whole over its lines.
class TestGridLineBreaks : public QObject {
    Q_OBJECT

private slots:
    void noLineBreaksInsideASyllable_data();
    void noLineBreaksInsideASyllable();
    void linesEndBetweenSyllables_data();
    void linesEndBetweenSyllables();
    void titleBreaksBetweenWords();
};

void TestGridLineBreaks::noLineBreaksInsideASyllable_data() {
    QTest::addColumn<QString>("text");
    // Places inside a syllable ("left|right") that no line may end at, besides the vowels and signs.
    QTest::addColumn<QStringList>("inside");
    QTest::newRow("lo beer") << QStringLiteral("ເບຍລາວຂວດໃຫຍ່ແພັກສິບສອງຂວດເຢັນໆ ເຂົ້າໜຽວແມ່ໂຂງໃໝ່ ເຮືອນສອງຈາກແກຣມ")
                             << QStringList{"ໃຫ|ຍ່",  "ສິ|ບ",   "ຂ|ວດ", "ຂວ|ດ", "ເຢັ|ນໆ", "ໜຽ|ວ",
                                            "ເຮື|ອນ", "ເຮືອ|ນ", "ສ|ອງ", "ຈາ|ກ", "ແກຣ|ມ", "ແກ|ຣມ"};
    QTest::newRow("th cluster") << QStringLiteral("น้ำปลาแท้คุณภาพดีพิเศษกรุงเทพมหานครสูตรเข้มข้นหญิงไทย")
                                << QStringList{"พิเศ|ษ", "ก|รุง", "สู|ตร", "สูต|ร", "เข้|ม", "ห|ญิง", "ไท|ย", "ปลาแท|้"};
    QTest::newRow("lo temple") << QStringLiteral("ໂພມວິຫານໂຮງແຮມໃຫຍ່ ເມືອງໄຊເສດຖາ ແຂວງນະຄອນຫຼວງວຽງຈັນ") << QStringList();
    QTest::newRow("lo promotion") << QStringLiteral("ນ້ຳປາກະປ໋ອງໂປຣໂມຊັນເດືອນໃໝ່ແພັກໂຕໂຍຕ້າໄຊເສດຖາ") << QStringList();
    QTest::newRow("lo district") << QStringLiteral("ເມືອງໄຊເສດຖາ ບ້ານໂພນສະອາດ ຮ້ານຂາຍຍາ ແລະ ເຄື່ອງສຳອາງ") << QStringList();
    QTest::newRow("lo shop") << QStringLiteral("ຮ້ານແສງເດືອນໂອສົດໄຊເສດຖາແລະໃບໄມ້ເຂົ້າໜຽວໄກ່ໂຕໃຫຍ່ແຊບໆ") << QStringList();
    QTest::newRow("th") << QStringLiteral("ผงซักฟอกสูตรเข้มข้นเเพ็คคู่โปรโมชั่นใหม่ไม้แขวนเสื้อโรงแรมใหญ่") << QStringList();
    QTest::newRow("en") << QStringLiteral("NORTHEASTERN CONSTRUCTION PROFESSIONAL SUPPLY CO., LTD.") << QStringList();
}

void TestGridLineBreaks::noLineBreaksInsideASyllable() {
    QFETCH(QString, text);
    QFETCH(QStringList, inside);
    const QList<qsizetype> insideAt = MarkedPlaces(text, inside);
    QVERIFY2(!insideAt.contains(-1), qPrintable(inside.join(QLatin1Char(' '))));
    // Vowels and signs written after the letters they are read with.
    const QString followers = QStringLiteral("ะาำๅๆฯະາຳຽໆຯ");
    QStringList faults;
    int lines = 0;
    for (int width = 30; width <= 200; ++width) {
        QTextLayout layout(text, QApplication::font());
        LayOutLines(layout, width, Qt::AlignLeft);
        QString again;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const QString part = text.mid(line.textStart(), line.textLength());
            again += part;
            const QString trimmed = part.trimmed();
            if (i + 1 < layout.lineCount() && !trimmed.isEmpty() && IsLeadingVowel(trimmed.back()))
                faults << QStringLiteral("%1 px: \"%2\" ends on its vowel").arg(width).arg(trimmed);
            if (i > 0 && !part.isEmpty() && (part.front().isMark() || followers.contains(part.front())))
                faults << QStringLiteral("%1 px: \"%2\" begins inside a syllable").arg(width).arg(part);
            // A column narrower than a line of a short word may have to break between two letters.
            if (width >= 60 && i > 0 && insideAt.contains(line.textStart()))
                faults << QStringLiteral("%1 px: \"%2\" begins inside a syllable").arg(width).arg(part);
        }
        lines += layout.lineCount();
        QCOMPARE(again, text);
    }
    // The text went over more than a line at most widths, so the rule was tried.
    QVERIFY(lines > 2 * 171);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(QStringLiteral("; "))));
}

void TestGridLineBreaks::linesEndBetweenSyllables_data() {
    // Every place a line may end at, marked "|", and no other: after a final consonant the next syllable may
    // begin even as a cluster or with no vowel written; a letter at a word's end, a cluster and a silent
    // letter stay with their syllable.
    QTest::addColumn<QString>("marked");
    for (const char *marked : {"ส่วน|ลด", "ร|หัส|พ|นัก|งาน", "ร|หัส|ลูก|ค้า", "สา|มารถ", "น้ำ|ปลา|แท้", "บ้าน|ลด|รา|คา",
                               "เพลง|ไทย", "พิมพ์", "ตัว|ละ|คร", "จัน|ทร์", "ราช|การ", "เมือง|ไทย", "แขวน|เสื้อ", "สูตร|เข้ม|ข้น",
                               "ເມືອງ|ໄຊ|ເສດ|ຖາ", "ເບຍ|ລາວ|ຂວດ|ໃຫຍ່", "ພະ|ນັກ|ງານ", "ສ່ວນ|ລົດ", "ເຮືອນ|ສອງ|ຈາກ|ແກຣມ"})
        QTest::newRow(marked) << QString::fromUtf8(marked);
}

void TestGridLineBreaks::linesEndBetweenSyllables() {
    QFETCH(QString, marked);
    const QString text = QString(marked).remove(QLatin1Char('|'));
    QString found;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at > 0 && LineMayEndAt(text, at))
            found += QLatin1Char('|');
        found += text.at(at);
    }
    QCOMPARE(found, marked);
}

// A title in a narrow header goes over its lines between its words: "รหัส" / "ลูกค้า", not "ร" / "หัสลูกค้า".
void TestGridLineBreaks::titleBreaksBetweenWords() {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const auto &[title, lines] : {std::pair{QStringLiteral("รหัสลูกค้า"), QStringList{"รหัส", "ลูกค้า"}},
                                       std::pair{QStringLiteral("ส่วนลด %"), QStringList{"ส่วนลด", "%"}},
                                       std::pair{QStringLiteral("รหัสพนักงาน"), QStringList{"รหัส", "พนักงาน"}}}) {
        // As wide as the widest of the lines wanted, and narrower than the title.
        int width = 0;
        for (const QString &line : lines)
            width = qMax(width, metrics.horizontalAdvance(line) + 1);
        QVERIFY(width < metrics.horizontalAdvance(title));
        QTextLayout layout(title, bold);
        LayOutLines(layout, width, Qt::AlignLeft);
        QStringList shown;
        for (int i = 0; i < layout.lineCount(); ++i)
            shown << title.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()).trimmed();
        QVERIFY2(shown == lines, qPrintable(shown.join(QLatin1Char('/'))));
    }
}

QTEST_MAIN(TestGridLineBreaks)
#include "tst_grid_line_breaks.moc"
