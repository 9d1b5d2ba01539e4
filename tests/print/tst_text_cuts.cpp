// Every routine that cuts or breaks a text: none leaves a vowel written before its consonant (Thai เ แ โ ใ ไ,
// Lao ເ ແ ໂ ໃ ໄ) at the end of what it keeps, in a name stored in a narrower column, a text cut at its box
// in the layout or at painting (and in the PDF's text), a label's name, or a line of a wrapped text.
#include "core/cglobal.h"
#include "core/columnwidths.h"
#include "core/cutil.h"
#include "gridtext.h"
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
    void namesThatBeginAlikeAreEachCutAsAlone_data();
    void namesThatBeginAlikeAreEachCutAsAlone();
    void aColumnPrintsEachRowsOwnText();
    void aWrappedNameBreaksBetweenSyllables_data();
    void aWrappedNameBreaksBetweenSyllables();
    void aCutNameEndsWhereASyllableEnds();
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

namespace {

// The PDF text of each of texts painted in a box of width, a page each: in one document, row after row as a
// listing prints a column, or each in a document of its own. columns draws that many other texts beside each
// (their PDF text left out).
QStringList printedRows(const QStringList &texts, double width, bool oneDocument, QString *error, int columns = 0) {
    QTemporaryDir dir;
    QStringList printed;
    const int documents = oneDocument ? 1 : int(texts.size());
    for (int d = 0; d < documents; ++d) {
        const QString path = dir.filePath(QStringLiteral("rows%1.pdf").arg(d));
        const QStringList rows = oneDocument ? texts : QStringList{texts[d]};
        {
            PdfDocument pdf(path, QSizeF(210, 297));
            if (!pdf.open(error))
                return {};
            QPainter painter(&pdf);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (i > 0 && !pdf.newPage()) {
                    *error = QStringLiteral("no new page");
                    return {};
                }
                PlacedElement e;
                e.kind = ElementKind::DataText;
                e.text = rows[i];
                e.font = printFont(13);
                e.clip = true;
                e.rect = QRectF(40, 40, width, 20);
                PaintPlacedElement(painter, e);
                // Other columns of the row, far below, drawn between this column's cells.
                for (int c = 0; c < columns; ++c) {
                    PlacedElement other = e;
                    other.text = rows[(i + c + 1) % rows.size()];
                    other.rect = QRectF(40 + 10 * c, 600, width + 10 * c, 20);
                    PaintPlacedElement(painter, other);
                }
            }
            painter.end();
            if (!pdf.finish(error))
                return {};
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString page = PdfText(path, int(i) + 1);
            printed << page.left(page.indexOf(QLatin1Char('\n')) < 0 ? page.size() : page.indexOf(QLatin1Char('\n')))
                           .trimmed();
        }
    }
    return printed;
}

} // namespace

void TestTextCuts::namesThatBeginAlikeAreEachCutAsAlone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter"); // put in the name's place
    QTest::addColumn<QString>("mark");   // put after the name's letter, joining it
    QTest::newRow("latin") << QStringLiteral("EXTRA VIRGIN OLIVE OIL COLD PRESSED 1000 ML. GLASS BOTTLE")
                           << QStringLiteral("W") << QString(QChar(0x0301));
    QTest::newRow("thai") << QStringLiteral("น้ำมันมะกอกบริสุทธิ์พิเศษสกัดเย็นขวดแก้วใหญ่ใจดีเหลือเฟือ") << QStringLiteral("ก")
                          << QString(QChar(0x0E31));
    QTest::newRow("thai, vowels before their consonants")
        << QStringLiteral("ผงซักฟอกแบบเข้มข้นและแป้งเด็กแม่ไม้ใบใหญ่โตและแข็งแรง") << QStringLiteral("เ")
        << QString(QChar(0x0E48));
    QTest::newRow("lao") << QStringLiteral("ນ້ຳມັນໝາກກອກບໍລິສຸດພິເສດສະກັດເຢັນແກ້ວໃຫຍ່ໃຈດີເຫຼືອເຟືອ") << QStringLiteral("ກ")
                         << QString(QChar(0x0EB1));
}

namespace {

// The family of the design font spelt with capitals by the bits of n (the same font, kept apart by the painter):
// each of 63 spellings other than the usual one.
QString spelling(int n) {
    QString family = QStringLiteral("tahoma");
    const int bits = n % 63 + (n % 63 >= 1 ? 1 : 0); // 1 spells "Tahoma"
    for (int i = 0; i < 6; ++i) {
        if (bits >> i & 1)
            family[i] = family[i].toUpper();
    }
    return family;
}

// The PDF text of each text painted in its box (a page each) in one document, row after row, or each in a
// document of its own, in a spelling of the font of its own: the painter then cuts it with nothing it kept
// of the texts before.
QStringList printedCuts(const QList<std::pair<QString, double>> &rows, bool oneDocument, QString *error) {
    QTemporaryDir dir;
    QStringList printed;
    const int documents = oneDocument ? 1 : int(rows.size());
    for (int d = 0; d < documents; ++d) {
        const QString path = dir.filePath(QStringLiteral("cuts%1.pdf").arg(d));
        const QList<std::pair<QString, double>> pages = oneDocument ? rows : QList{rows[d]};
        {
            PdfDocument pdf(path, QSizeF(210, 297));
            if (!pdf.open(error))
                return {};
            QPainter painter(&pdf);
            for (qsizetype i = 0; i < pages.size(); ++i) {
                if (i > 0 && !pdf.newPage()) {
                    *error = QStringLiteral("no new page");
                    return {};
                }
                PlacedElement e;
                e.kind = ElementKind::DataText;
                e.text = pages[i].first;
                e.font = printFont(13);
                if (!oneDocument)
                    e.font.family = spelling(d);
                e.clip = true;
                // The painting cuts a point inside the box.
                e.rect = QRectF(40, 40, pages[i].second + 1, 20);
                PaintPlacedElement(painter, e);
            }
            painter.end();
            if (!pdf.finish(error))
                return {};
        }
        // Each page's text ends with a form feed.
        const QStringList texts = PdfText(path).split(QLatin1Char('\f'));
        for (qsizetype i = 0; i < pages.size(); ++i)
            printed << texts.value(i).trimmed();
    }
    return printed;
}

} // namespace

// A listing sorted by name prints names that begin alike one after another: each is cut as it would be alone,
// whether it differs from the one before at its cut, just before it or just after it, by a letter, a narrow
// one, one fewer, or a mark that joins the letter before it.
void TestTextCuts::namesThatBeginAlikeAreEachCutAsAlone() {
    QFETCH(QString, name);
    QFETCH(QString, letter);
    QFETCH(QString, mark);
    const ReportFont font = printFont(13);
    const QList<qsizetype> ends = TextCutPoints(name);
    QList<std::pair<QString, double>> rows;
    // Boxes that end just after a place to cut, or a dot's width after it, at three places in the name.
    for (qsizetype i = ends.size() / 3; i < ends.size() / 3 + 3; ++i) {
        const qsizetype at = ends[i];
        for (const double spare : {0.5, ReportTextWidth(font, QStringLiteral(".")) + 0.5}) {
            const double width = ReportTextWidth(font, name.left(at)) + spare;
            const QStringList changed{
                QString(name).insert(at, mark),       QString(name).insert(at + 1, mark),
                QString(name).replace(at, 1, letter), QString(name).replace(at, 1, QStringLiteral(".")),
                QString(name).remove(at, 1),          QString(name).replace(at - 1, 1, letter)};
            // The name, then a name changed at the place, each pair in a box a little wider than the last.
            for (qsizetype k = 0; k < changed.size(); ++k) {
                const double box = width + 0.05 * double(k);
                rows << std::pair{name, box} << std::pair{changed[k], box};
            }
        }
    }
    QCOMPARE(rows.size(), 72);
    QString error;
    const QStringList rowAfterRow = printedCuts(rows, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList alone = printedCuts(rows, false, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rowAfterRow, alone);
    // A changed name is cut elsewhere than the name now and then.
    int elsewhere = 0;
    for (qsizetype r = 0; r + 1 < alone.size(); r += 2)
        elsewhere += alone[r + 1] != alone[r];
    QVERIFY(elsewhere > 4);
}

// A column gives each row's text, the same as the row before or not, with other columns drawn between.
void TestTextCuts::aColumnPrintsEachRowsOwnText() {
    const QStringList rows{QStringLiteral("10:00:00"),
                           QStringLiteral("10:00:00"),
                           QStringLiteral("กระดาษทิชชูม้วนใหญ่ ตราช้าง แพ็ค 24 ม้วน"),
                           QStringLiteral("กระดาษทิชชูม้วนใหญ่ ตราช้าง แพ็ค 24 ม้วน"),
                           QStringLiteral("10:00:00"),
                           QStringLiteral("pc"),
                           QStringLiteral("กระดาษทิชชูม้วนใหญ่ ตราช้าง แพ็ค 24 ม้วน"),
                           QStringLiteral("pc"),
                           QStringLiteral("kg"),
                           QStringLiteral("11:30:00"),
                           QStringLiteral("ถุงขยะ"),
                           QStringLiteral("ถุงมือ"),
                           QStringLiteral("ถุงขยะ")};
    QString error;
    for (int columns : {0, 2}) {
        const QStringList rowAfterRow = printedRows(rows, 120, true, &error, columns);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList alone = printedRows(rows, 120, false, &error, columns);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(rowAfterRow, alone);
        QCOMPARE(alone.value(0), rows[0]);
        QCOMPARE(alone.value(8), rows[8]);
        QCOMPARE(alone.value(11), rows[11]);
        QVERIFY(rows[2].startsWith(alone.value(2)) && alone.value(2).size() < rows[2].size());
    }
}

void TestTextCuts::aWrappedNameBreaksBetweenSyllables_data() {
    QTest::addColumn<QString>("text");
    // Places inside a syllable ("left|right") that no line may begin at, besides the vowels and signs.
    QTest::addColumn<QStringList>("inside");
    QTest::newRow("lo district") << QStringLiteral("ເມືອງໄຊເສດຖາ ບ້ານໂພນສະອາດ ຮ້ານຂາຍຍາ ແລະ ເຄື່ອງສຳອາງ")
                                 << QStringList{"ເມື|ອງ", "ເມືອ|ງ", "ຂາ|ຍ"};
    QTest::newRow("lo hotel") << QStringLiteral("ໂພມວິຫານໂຮງແຮມໃຫຍ່ນ້ຳປາກະປ໋ອງໂປຣໂມຊັນເດືອນໃໝ່")
                              << QStringList{"ໃຫ|ຍ່", "ແຮ|ມ", "ກະປ໋|ອງ"};
    QTest::newRow("lo beer") << QStringLiteral("ເບຍລາວຂວດໃຫຍ່ແພັກສິບສອງຂວດເຢັນໆ ເຂົ້າໜຽວແມ່ໂຂງໃໝ່")
                             << QStringList{"ສິ|ບ", "ຂ|ວດ", "ເຢັ|ນໆ", "ໜຽ|ວ"};
    QTest::newRow("th") << QStringLiteral("น้ำปลาตราปลาหมึกขวดใหญ่ตำรวจสำนักงานใหญ่กะทิชาวเกาะ")
                        << QStringList{"ขว|ด", "ข|วด", "ตำรว|จ", "สำนั|ก"};
}

// A wrapped text on paper breaks where the screen does: never after a vowel written before its consonant,
// never before a vowel, sign or mark read with the letters before it, at every width of a column.
void TestTextCuts::aWrappedNameBreaksBetweenSyllables() {
    QFETCH(QString, text);
    QFETCH(QStringList, inside);
    const QList<qsizetype> insideAt = MarkedPlaces(text, inside);
    QVERIFY2(!insideAt.contains(-1), qPrintable(inside.join(QLatin1Char(' '))));
    const QString followers = QStringLiteral("ะาำๅๆฯະາຳຽໆຯ");
    const ReportFont font = printFont(13);
    QStringList faults;
    int lines = 0;
    for (int width = 30; width <= 200; width += 2) {
        const QStringList parts = WrapReportText(font, text, width);
        QCOMPARE(parts.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        lines += int(parts.size());
        qsizetype from = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            from = text.indexOf(part, from);
            // A column narrower than a line of a short word may have to break between two letters.
            if (i > 0 && width >= 60 && insideAt.contains(from))
                faults << QStringLiteral("%1 px: \"%2\" begins inside a syllable").arg(width).arg(part);
            from += part.size();
            if (i + 1 < parts.size() && IsLeadingVowel(part.back()))
                faults << QStringLiteral("%1 px: \"%2\" ends on its vowel").arg(width).arg(part);
            if (i > 0 && (part.front().isMark() || followers.contains(part.front())))
                faults << QStringLiteral("%1 px: \"%2\" begins inside a syllable").arg(width).arg(part);
        }
    }
    QVERIFY(lines > 2 * 86);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(QStringLiteral("; "))));
}

// A name cut to its column on paper (a listing's product or party) ends where a syllable ends, at every
// width a column may have, never before a final consonant or inside a cluster.
void TestTextCuts::aCutNameEndsWhereASyllableEnds() {
    const struct {
        QString text;
        QStringList inside;
    } names[] = {
        {QStringLiteral("ເບຍລາວຂວດໃຫຍ່ແພັກສິບສອງຂວດເຢັນໆ"), {"ສິ|ບ", "ໃຫ|ຍ່", "ຂ|ວດ", "ຂວ|ດ", "ເຢັ|ນໆ"}},
        {QStringLiteral("น้ำปลาแท้คุณภาพดีพิเศษกรุงเทพ"), {"พิเศ|ษ", "ก|รุง", "คุ|ณ"}},
    };
    const ReportFont font = printFont(13);
    QStringList faults;
    int cuts = 0;
    for (const auto &name : names) {
        const QList<qsizetype> insideAt = MarkedPlaces(name.text, name.inside);
        QVERIFY(!insideAt.contains(-1));
        for (int width = 40; width <= 300; width += 2) {
            const QString cut = CutReportText(font, name.text, width);
            if (cut.size() >= name.text.size())
                continue;
            ++cuts;
            QVERIFY(name.text.startsWith(cut));
            if (insideAt.contains(cut.size()))
                faults << QStringLiteral("%1 px: \"%2\"").arg(width).arg(cut);
        }
    }
    QVERIFY(cuts > 100);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(QStringLiteral("; "))));
}

QTEST_MAIN(TestTextCuts)
#include "tst_text_cuts.moc"
