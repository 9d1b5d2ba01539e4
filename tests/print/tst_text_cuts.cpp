// Every routine that cuts or breaks a text: none leaves a vowel written before its consonant (Thai เ แ โ ใ ไ,
// Lao ເ ແ ໂ ໃ ໄ) at the end of what it keeps, in a name stored in a narrower column, a text cut at its box
// in the layout or at painting (and in the PDF's text), a label's name, or a line of a wrapped text.
#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/cutil.h"
#include "pdf/pdfdocument.h"
#include "pdftools.h"
#include "print/bandedreport.h"
#include "print/cprnlabel.h"
#include "print/reportoutput.h"

#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Routine {
    Stored,    // a name going into a document's narrower column
    LaidOut,   // a text cut at its box by the layout (listings, forms, member card)
    Printed,   // a text cut at its box while it is painted, as the PDF's text holds it
    Wrapped,   // a text broken into lines at its box's width
    LabelName, // the name on a barcode label, cut before the price
};

ReportFont printFont(int pixels) {
    ReportFont f;
    f.family = QStringLiteral("Tahoma");
    f.pixelSize = pixels;
    return f;
}

// What the routine keeps of text when the cut would fall right after its first characters of kept.size()
// (the vowel at the end included): the stored routine by characters, the others by the width of those.
QString cutBy(Routine routine, const QString &text, const QString &upToVowel, QString *error) {
    const ReportFont font = printFont(13);
    // A box just wider than the start up to the vowel, narrower than the start with its consonant.
    const double width = ReportTextWidth(font, upToVowel) + 0.5;
    switch (routine) {
    case Routine::Stored:
        return FirstCharacters(text, int(upToVowel.size()));
    case Routine::LaidOut:
        return CutReportText(font, text, width);
    case Routine::Wrapped: {
        const QStringList lines = WrapReportText(font, text, width);
        if (lines.join(QString()).remove(QLatin1Char(' ')) != QString(text).remove(QLatin1Char(' ')))
            *error = QStringLiteral("the lines lose or add letters: ") + lines.join(QLatin1Char('|'));
        return lines.value(0);
    }
    case Routine::Printed: {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.pdf"));
        {
            PdfDocument pdf(path, QSizeF(210, 297));
            if (!pdf.open(error))
                return QString();
            PlacedElement e;
            e.kind = ElementKind::DataText;
            e.text = text;
            e.font = font;
            e.clip = true;
            // The painting cuts a point inside the box.
            e.rect = QRectF(40, 40, width + 1, 20);
            QPainter painter(&pdf);
            PaintPlacedElement(painter, e);
            painter.end();
            if (!pdf.finish(error))
                return QString();
        }
        return PdfText(path, 1).trimmed();
    }
    case Routine::LabelName:
        break;
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Routine)

class TestTextCuts : public QObject {
    Q_OBJECT
private slots:
    void init() { cglobal::ResetGlobals(); }
    void aCutTakesTheVowelWithIt_data();
    void aCutTakesTheVowelWithIt();
    void everyPlaceACutCanFall_data();
    void everyPlaceACutCanFall();
    void aLabelNameKeepsNoVowelAtItsEnd_data();
    void aLabelNameKeepsNoVowelAtItsEnd();
    void aPrintedTextIsCutAtItsOwnBoxRowAfterRow_data();
    void aPrintedTextIsCutAtItsOwnBoxRowAfterRow();
};

void TestTextCuts::aCutTakesTheVowelWithIt_data() {
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upToVowel"); // the start of text up to the vowel where the cut would fall
    QTest::addColumn<QString>("kept");      // what the cut keeps (blanks at the end dropped but when stored)
    struct Case {
        const char *name;
        QString text, upToVowel, kept;
    };
    // A staff name on the sales listing, a lot listing's product, the member card, the Lao roll form, the VAT
    // listing's branch.
    const QList<Case> cases = {
        {"staff name", QStringLiteral("นางสาวสมศรี ใจดี"), QStringLiteral("นางสาวสมศรี ใ"), QStringLiteral("นางสาวสมศรี")},
        {"lot listing product", QStringLiteral("ข้าวสารถุงใหญ่พิเศษ"), QStringLiteral("ข้าวสารถุงใหญ่พิเ"),
         QStringLiteral("ข้าวสารถุงใหญ่พิ")},
        {"member card", QStringLiteral("บัตรสมาชิกคงเหลือเงิน"), QStringLiteral("บัตรสมาชิกคงเหลือเ"),
         QStringLiteral("บัตรสมาชิกคงเหลือ")},
        {"Lao roll form", QStringLiteral("ເຂົ້າໜຽວກິໂລ"), QStringLiteral("ເຂົ້າໜຽວກິໂ"), QStringLiteral("ເຂົ້າໜຽວກິ")},
        {"VAT listing branch", QStringLiteral("สำนักงานใหญ่"), QStringLiteral("สำนักงานใ"), QStringLiteral("สำนักงาน")},
        {"Lao leading vowel ແ", QStringLiteral("ນ້ຳດື່ມແພັກ"), QStringLiteral("ນ້ຳດື່ມແ"), QStringLiteral("ນ້ຳດື່ມ")},
        {"two vowels in a row", QStringLiteral("ABCDเแโก"), QStringLiteral("ABCDเแโ"), QStringLiteral("ABCD")},
    };
    for (const Case &c : cases) {
        // A stored cut keeps the blank at its end: the column holds what the name starts with.
        const QString stored = c.upToVowel.left(c.upToVowel.size() - 1);
        QTest::addRow("stored: %s", c.name)
            << Routine::Stored << c.text << c.upToVowel
            << (c.name == QByteArray("two vowels in a row") ? QStringLiteral("ABCD") : stored);
        QTest::addRow("laid out: %s", c.name) << Routine::LaidOut << c.text << c.upToVowel << c.kept;
    }
    // A line breaks inside a run of letters with no word to break at, as a long code or name does.
    QTest::newRow("wrapped: Latin run with Thai vowels") << Routine::Wrapped << QStringLiteral("ABCDEFGHเแโก")
                                                         << QStringLiteral("ABCDEFGHเแโ") << QStringLiteral("ABCDEFGH");
    // The PDF's text gives Latin letters back as they are: the cut rest is not in it.
    QTest::newRow("printed: Latin with Thai vowels") << Routine::Printed << QStringLiteral("COFFEE MIX โกโก้")
                                                     << QStringLiteral("COFFEE MIX โ") << QStringLiteral("COFFEE MIX");
    QTest::newRow("printed: Latin with Lao vowels") << Routine::Printed << QStringLiteral("BEER LAO ໂກລາ")
                                                    << QStringLiteral("BEER LAO ໂ") << QStringLiteral("BEER LAO");
}

// A cut that would fall right after a vowel written before its consonant falls before the vowel: the vowel goes
// with its consonant into what is cut off.
void TestTextCuts::aCutTakesTheVowelWithIt() {
    QFETCH(Routine, routine);
    QFETCH(QString, text);
    QFETCH(QString, upToVowel);
    QFETCH(QString, kept);
    QString error;
    const QString cut = cutBy(routine, text, upToVowel, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(cut, kept);
}

void TestTextCuts::everyPlaceACutCanFall_data() {
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("text");
    const QString thai = QStringLiteral("นางสาวสมศรี ใจดี แม่ค้าโรงเรียนไทยใหญ่ เมืองใหม่");
    const QString lao = QStringLiteral("ເຂົ້າໜຽວ ໂຊກດີ ແມ່ຄ້າ ເມືອງໃໝ່ ໄຊສົມບູນ");
    for (const Routine routine : {Routine::Stored, Routine::LaidOut, Routine::Wrapped}) {
        const char *name = routine == Routine::Stored ? "stored" : routine == Routine::LaidOut ? "laid out" : "wrapped";
        QTest::addRow("%s, Thai", name) << routine << thai;
        QTest::addRow("%s, Lao", name) << routine << lao;
    }
}

// Wherever the room ends, what is kept never ends on such a vowel and is the text's start.
void TestTextCuts::everyPlaceACutCanFall() {
    QFETCH(Routine, routine);
    QFETCH(QString, text);
    for (qsizetype n = 1; n < text.size(); ++n) {
        QString error;
        const QString cut = cutBy(routine, text, text.left(n), &error);
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(n).arg(error)));
        QVERIFY2(text.startsWith(cut), qPrintable(QStringLiteral("at %1: %2").arg(n).arg(cut)));
        QVERIFY2(cut.isEmpty() || !IsLeadingVowel(cut.back()),
                 qPrintable(QStringLiteral("at %1 the cut ends on a vowel: %2").arg(n).arg(cut)));
    }
}

void TestTextCuts::aLabelNameKeepsNoVowelAtItsEnd_data() {
    QTest::addColumn<QString>("name");
    // Fifty characters, too long for a label's line with its price: every length of its start is tried.
    QTest::newRow("Thai") << QStringLiteral("ไข่ไก่สดเบอร์ศูนย์แพ็คใหญ่พิเศษเหลือเฟือโรงเรียนไทยใจดีแ");
    QTest::newRow("Lao") << QStringLiteral("ແມ່ເຂົ້າໃໝ່ໄກ່ໂຄເບຍແພເສັ້ນໄໝໂລໄຊແຂວງເມືອງໂຮງແກ້ວເລີຍໄຟໃບແຕງເຂົາ");
}

// The label sheet cuts a long name before its price: the cut name ends where a cut may end, whatever the length.
void TestTextCuts::aLabelNameKeepsNoVowelAtItsEnd() {
    QFETCH(QString, name);
    int vowelsBefore = 0;
    for (qsizetype n = 20; n <= name.size(); ++n) {
        const QString start = name.left(n);
        TBarcodeSheet sheet;
        sheet.Ticked[0] = true;
        sheet.SetProduct(QStringLiteral("8850001000018"), start, Money::fromDouble(999999.99));
        const PreparedReport report = sheet.RLReport1.prepare();
        QVERIFY(report.pageCount() == 1);
        const QList<const PlacedElement *> texts = report.pages[0].find("RLLabel2");
        QVERIFY(!texts.isEmpty());
        const QString printed = texts.first()->text;
        const qsizetype dots = printed.indexOf(QStringLiteral("… "));
        if (dots < 0)
            continue; // the whole name stands
        const QString cut = printed.left(dots);
        QVERIFY2(start.startsWith(cut), qPrintable(printed));
        QVERIFY2(cut.isEmpty() || !IsLeadingVowel(cut.back()), qPrintable(QStringLiteral("cut name: ") + printed));
        // The cut was asked for: the start before it ends on such a vowel at some length.
        vowelsBefore += IsLeadingVowel(start.at(cut.size()));
    }
    QVERIFY2(vowelsBefore > 0, "no length puts a vowel at the cut");
}

namespace {

// The PDF text of text painted in boxes of the given widths, a page each, in one document (as a listing prints
// a column row after row), or each in a document of its own.
QStringList printedInBoxes(const QString &text, const QList<double> &widths, bool oneDocument, QString *error) {
    QTemporaryDir dir;
    QStringList printed;
    const int documents = oneDocument ? 1 : int(widths.size());
    for (int d = 0; d < documents; ++d) {
        const QString path = dir.filePath(QStringLiteral("boxes%1.pdf").arg(d));
        const QList<double> boxes = oneDocument ? widths : QList<double>{widths[d]};
        {
            PdfDocument pdf(path, QSizeF(210, 297));
            if (!pdf.open(error))
                return {};
            QPainter painter(&pdf);
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                if (i > 0 && !pdf.newPage()) {
                    *error = QStringLiteral("no new page");
                    return {};
                }
                PlacedElement e;
                e.kind = ElementKind::DataText;
                e.text = text;
                e.font = printFont(13);
                e.clip = true;
                e.rect = QRectF(40, 40, boxes[i], 20);
                PaintPlacedElement(painter, e);
            }
            painter.end();
            if (!pdf.finish(error))
                return {};
        }
        for (qsizetype i = 0; i < boxes.size(); ++i)
            printed << PdfText(path, int(i) + 1).trimmed();
    }
    return printed;
}

} // namespace

void TestTextCuts::aPrintedTextIsCutAtItsOwnBoxRowAfterRow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("widths"); // design pixels, as fractions of the text's width when below 2
    const QString latin = QStringLiteral("EXTRA VIRGIN OLIVE OIL COLD PRESSED 1000 ML. GLASS BOTTLE");
    const QString thai = QStringLiteral("น้ำมันมะกอกบริสุทธิ์พิเศษสกัดเย็นขวดแก้วใหญ่ใจดีเหลือเฟือ");
    const QString lao = QStringLiteral("ນ້ຳມັນໝາກກອກບໍລິສຸດພິເສດສະກັດເຢັນແກ້ວໃຫຍ່ໃຈດີເຫຼືອເຟືອ");
    QTest::newRow("a long name in one column") << latin << QList<double>{140, 140, 140};
    QTest::newRow("a long name in columns of other widths in turn") << latin << QList<double>{140, 60, 140, 300, 60};
    QTest::newRow("a name a little wider than its box, then fitting, then far wider")
        << latin << QList<double>{0.95, 0.9, 1.0, 0.95, 0.3};
    QTest::newRow("a long Thai name") << thai << QList<double>{140, 90, 140, 0.97, 0.5};
    QTest::newRow("a long Lao name") << lao << QList<double>{140, 90, 140, 0.97, 0.5};
}

// Each box prints what the text alone in it prints, whatever the rows before it printed: a listing finds a
// long name's cut once and keeps it for the rows that follow, not for another column's width.
void TestTextCuts::aPrintedTextIsCutAtItsOwnBoxRowAfterRow() {
    QFETCH(QString, text);
    QFETCH(QList<double>, widths);
    const double whole = ReportTextWidth(printFont(13), text);
    for (double &w : widths) {
        if (w < 2)
            w = w * whole + 1 + (w == 1.0 ? 2 : 0);
    }
    QString error;
    const QStringList rowAfterRow = printedInBoxes(text, widths, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList alone = printedInBoxes(text, widths, false, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rowAfterRow, alone);
    // The boxes narrower than the text cut it, and not all at one place.
    QVERIFY(!alone.contains(QString()));
    QVERIFY(QSet<QString>(alone.cbegin(), alone.cend()).size() > (widths.size() > 3 ? 2 : 0));
}

QTEST_MAIN(TestTextCuts)
#include "tst_text_cuts.moc"
