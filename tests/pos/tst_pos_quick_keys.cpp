/*
 * Sells, searches, reprints and deletes in the quick sale window with key presses and clicks, and
 * checks where the focus went, which action ran and what invoice1 then holds. Before each test and
 * data row, init adds three products and switches touch mode off. openWindow or openBill then
 * shows the window, press sends a key to the box with the focus, and lineCodes reads the result
 * back from the database. The fixture scripts and logs the prompts, so a test sets its answer
 * before the key that asks. A ModalCloser has to exist before a key that opens a modal window.
 */
#include "appfixtures.h"
#include "core/cglobal.h"
#include "platform/recordingshellopener.h"
#include "pos/cpos_quick.h"
#include "pos/cv_keyboard.h"
#include "pos/engine/quickbuttons.h"
#include "pos/engine/quickkeys.h"
#include "pos/engine/saleline.h"
#include "posfixtures.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The quick sale window driven from the keyboard: the key map, the two search pages, the picture
// buttons and the quantity and discount boxes.
class TstPosQuickKeys : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Declaring openWindow and openBill here hides the fixture's functions of the same names that
    // take a window number; these tests work in window 1 throughout.
    Tpos_quick *openWindow() { return showWindow(1); }
    // The walk-in customer's bill, with the given codes typed as lines.
    Tpos_quick *openBill(const QStringList &codes = {}) {
        // Starts the bill through Button22Click, so no customer code is typed, and then enters the
        // codes one by one. With an empty list the bill is open but has no lines.
        Tpos_quick *w = openWindow();
        w->Button22Click();
        for (const QString &code : codes)
            type(w->Edit4, code);
        return w;
    }
    // Adds a customer with a blank cust_cre and no discount, so that lines sold to this customer
    // carry no percentage from the customer record.
    void addCustomer(const QString &code, const QString &name, const QString &tel) {
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_tel, cust_cre, cust_disc, "
                                         "cust_group) values (?, ?, ?, '', 0, 'A')"),
                          {code, name, tel}));
    }
    // Only updates: the row for the button number has to be there already, and a number that
    // matches no row changes nothing.
    void setButton(const QString &number, const QString &code, const QString &picture) {
        QVERIFY(tdb->exec(QStringLiteral("update declare_product set de_pro_no = ?, de_pict = ? where de_no = ?"),
                          {code, picture, number}));
    }
    static void press(Tpos_quick *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // focusWidget is the child that last took the focus within this window, so keys reach the
        // right box even when the window is not the active one. Without such a child the window
        // itself gets the key.
        QWidget *target = w->focusWidget() ? w->focusWidget() : w;
        // QTest knows no character of the print keys and refuses to guess one.
        if (key == Qt::Key_Printer || key == Qt::Key_Print)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), QString(), modifiers);
        else
            QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // A radio button takes clicks on its circle and text only.
    static void chooseItem(QWidget *item) {
        QVERIFY(item);
        // Six pixels from the left edge at half height falls on the circle; the default, the
        // centre of the widget, could lie beyond the text of a wide item.
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
    }
    // Gives the object name and not the pointer, so that a failed comparison prints which box had
    // the focus. The result is empty when no box has it.
    QString focusName() const { return window->focusWidget() ? window->focusWidget()->objectName() : QString(); }
    // One text per line, code:quantity:discount, in the order the lines were entered. Money brings
    // the numbers into one written form, so 10 percent reads as "10" however the column stores it.
    QStringList lineCodes() const {
        QStringList codes;
        QSqlQuery q(tdb->db());
        q.exec(QStringLiteral("select pro_no, pro_qty, discount from invoice1 order by \"auto\""));
        while (q.next())
            codes << q.value(0).toString() + QLatin1Char(':') + Money::fromVariant(q.value(1)).toString() +
                         QLatin1Char(':') + Money::fromVariant(q.value(2)).toString();
        return codes;
    }
    // Row the sale grid stands on, or -1 when it has no current row.
    int gridRow() const { return window->DBGrid1->currentIndex().row(); }
    // The format is named outright, so the file holds PNG data whatever its ending;
    // productSearchPage relies on this when it writes a .jpg name.
    static void writePicture(const QString &file) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file, "PNG"));
    }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("admin");
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0', touch = '0'")));
        // Codes and names run in the same order, so Apple, Banana and Cherry are rows 0, 1 and 2
        // whether a list is sorted by code or by name.
        addProduct(QStringLiteral("A1"), QStringLiteral("Apple"), 100);
        addProduct(QStringLiteral("B2"), QStringLiteral("Banana"), 50);
        addProduct(QStringLiteral("C3"), QStringLiteral("Cherry"), 20);
    }
    void cleanup() { stopPosFixture(); }

    void keyMap_data() {
        QTest::addColumn<int>("key");
        // Sends the key with the keypad modifier, which is what separates the keypad's minus from
        // a typed one.
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("setup"); // "waiting": no bill; "bill": two lines; "product"/"customer": that page
        QTest::addColumn<QString>("language");
        // The QuickKeyAction as an int, compared with what the window reports through
        // lastKeyAction.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("page");
        // Object name of the box that has the focus after the key, which is where the cashier's
        // next typing goes.
        QTest::addColumn<QString>("focus");
        // Text of the first prompt the key leads to. Empty means that no prompt may appear, and
        // "no open bill" is a marker the test replaces with the message in the screen language.
        QTest::addColumn<QString>("asked");
        using A = QuickKeyAction;
        const QString th = QStringLiteral("0"), en = QStringLiteral("1"), lo = QStringLiteral("2");
        const QString del = QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK");
        QTest::newRow("F8 product search")
            << int(Qt::Key_F8) << false << "waiting" << th << int(A::ProductSearch) << "find_product"
            << "MaskEdit1"
            << "";
        QTest::newRow("F8 during a bill")
            << int(Qt::Key_F8) << false << "bill" << th << int(A::ProductSearch) << "find_product"
            << "MaskEdit1"
            << "";
        QTest::newRow("F5 customer search")
            << int(Qt::Key_F5) << false << "waiting" << th << int(A::CustomerSearch) << "find_cust"
            << "Edit10"
            << "";
        // Once the bill has a customer, F5 is ignored and the focus stays on the code box.
        QTest::newRow("F5 once a customer is chosen")
            << int(Qt::Key_F5) << false << "bill" << th << int(A::None) << "main"
            << "Edit4"
            << "";
        // ESC depends on the page. On a search page it goes back to the sale, to the customer box
        // from the customer search and to the code box from the product search; on the sale page
        // it asks about deleting the bill.
        QTest::newRow("ESC leaves the customer search")
            << int(Qt::Key_Escape) << false << "customer" << th << int(A::LeaveCustomerSearch) << "main"
            << "Edit1"
            << "";
        QTest::newRow("ESC leaves the product search")
            << int(Qt::Key_Escape) << false << "product" << th << int(A::LeaveProductSearch) << "main"
            << "Edit4"
            << "";
        QTest::newRow("ESC asks to delete the bill")
            << int(Qt::Key_Escape) << false << "bill" << th << int(A::AskDeleteBill) << "main"
            << "Edit4"
            << "ยืนยันการลบใบสำคัญ .. ";
        QTest::newRow("ESC without a bill says so")
            << int(Qt::Key_Escape) << false << "waiting" << th << int(A::AskDeleteBill) << "main"
            << "Edit1"
            << "no open bill";
        QTest::newRow("ESC in English") << int(Qt::Key_Escape) << false << "bill" << en << int(A::AskDeleteBill)
                                        << "main"
                                        << "Edit4"
                                        << "Confirm delete Bill .. ";
        // The same key during the same bill has no action in Lao, so the row expects neither a
        // question nor a change of focus.
        QTest::newRow("ESC in Lao does nothing")
            << int(Qt::Key_Escape) << false << "bill" << lo << int(A::None) << "main"
            << "Edit4"
            << "";
        QTest::newRow("F3 cash discount")
            << int(Qt::Key_F3) << false << "bill" << th << int(A::CashDiscountPanel) << "main"
            << "DBEdit1"
            << "";
        // F3 and F4 both give discounts, and neither acts before the bill has a customer.
        QTest::newRow("F3 before a customer") << int(Qt::Key_F3) << false << "waiting" << th << int(A::None) << "main"
                                              << "Edit1"
                                              << "";
        QTest::newRow("F4 before a customer") << int(Qt::Key_F4) << false << "waiting" << th << int(A::None) << "main"
                                              << "Edit1"
                                              << "";
        QTest::newRow("F6 picture buttons")
            << int(Qt::Key_F6) << false << "bill" << th << int(A::PictureButtons) << "main"
            << "Edit4"
            << "";
        QTest::newRow("F9 quantity") << int(Qt::Key_F9) << false << "bill" << th << int(A::QuantityKey) << "main"
                                     << "Edit5"
                                     << "";
        QTest::newRow("F11 line discount")
            << int(Qt::Key_F11) << false << "bill" << th << int(A::LineDiscountKey) << "main"
            << "Edit7"
            << "";
        // Ends in the same box as F9 but is a separate action, so the map keeps the two apart.
        QTest::newRow("keypad * quantity")
            << int(Qt::Key_Asterisk) << true << "bill" << th << int(A::FocusQuantity) << "main"
            << "Edit5"
            << "";
        QTest::newRow("keypad - line discount")
            << int(Qt::Key_Minus) << true << "bill" << th << int(A::FocusLineDiscount) << "main"
            << "Edit7"
            << "";
        // Without the keypad modifier the minus is ordinary input and has to arrive in Edit4,
        // because a product code may be typed there.
        QTest::newRow("typed - stays a character")
            << int(Qt::Key_Minus) << false << "bill" << th << int(A::None) << "main"
            << "Edit4"
            << "";
        QTest::newRow("DEL deletes a line")
            << int(Qt::Key_Delete) << false << "bill" << th << int(A::DeleteLine) << "main"
            << "Edit4" << del;
        QTest::newRow("F1 product lookup")
            << int(Qt::Key_F1) << false << "bill" << th << int(A::ProductLookup) << "main"
            << "Edit4"
            << "";
        // Qt has two key codes for printing, Key_Printer and Key_Print, and both lead to the
        // reprint page, with or without an open bill.
        QTest::newRow("Print key reprint")
            << int(Qt::Key_Printer) << false << "waiting" << th << int(A::Reprint) << "print"
            << "DBGrid2"
            << "";
        QTest::newRow("Print key during a bill")
            << int(Qt::Key_Print) << false << "bill" << th << int(A::Reprint) << "print"
            << "DBGrid2"
            << "";
        QTest::newRow("F12 payment") << int(Qt::Key_F12) << false << "bill" << th << int(A::PostBill) << "main"
                                     << "Edit4"
                                     << "ต้องการจบรายการขายนี้...";
        // A key with no action, as a check that the map does not react to just any function key.
        QTest::newRow("F2 nothing") << int(Qt::Key_F2) << false << "bill" << th << int(A::None) << "main"
                                    << "Edit4"
                                    << "";
    }
    void keyMap() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, setup);
        QFETCH(QString, language);
        QFETCH(int, action);
        QFETCH(QString, page);
        QFETCH(QString, focus);
        QFETCH(QString, asked);
        cglobal::Language = languageFromSetting(language);
        // The product page is reached from an open bill with two lines, while the customer page
        // needs a window without one, since F5 and its button belong to the time before a customer
        // is chosen.
        const bool bill = setup == QLatin1String("bill") || setup == QLatin1String("product");
        Tpos_quick *w = bill ? openBill({QStringLiteral("A1"), QStringLiteral("B2")}) : openWindow();
        if (setup == QLatin1String("product"))
            w->Button8->click();
        else if (setup == QLatin1String("customer"))
            w->Button4->click();
        else if (setup == QLatin1String("waiting"))
            w->Edit1->setFocus();
        // Whatever opening the window or entering lines has logged is dropped, so that only
        // prompts caused by the key are compared.
        prompts->clear();

        // Created before the key is sent, because a modal window would otherwise hold the test
        // inside the press. Only the product lookup may leave a name in its list.
        ModalCloser closer;
        press(w, key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(w->lastKeyAction(), action);
        QCOMPARE(closer.opened, action == int(QuickKeyAction::ProductLookup)
                                    ? QStringList{QStringLiteral("show_product")}
                                    : QStringList());
        QCOMPARE(w->PageControl1->currentWidget()->objectName(), page);
        QCOMPARE(focusName(), focus);
        // Three cases: no prompt at all, the message for a missing bill as the only prompt, or a
        // first prompt equal to the given text.
        if (asked.isEmpty())
            QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        else if (asked == QLatin1String("no open bill"))
            QCOMPARE(prompts->texts(), QStringList{salemsg::noOpenBill(cglobal::Language)});
        else
            QCOMPARE(prompts->texts().value(0), asked);
        // The key reached no box as a character it was not meant for.
        QVERIFY(!w->Edit4->text().contains(QLatin1Char('*')));
        if (!keypad && key == Qt::Key_Minus)
            QCOMPARE(w->Edit4->text(), QStringLiteral("-"));
        if (action == int(QuickKeyAction::CashDiscountPanel))
            QVERIFY(w->Panel6->isVisible());
        // F9 and the keypad's * both leave the quantity at 1 and unlock the discount box together
        // with the quantity box.
        if (action == int(QuickKeyAction::QuantityKey) || action == int(QuickKeyAction::FocusQuantity)) {
            QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
            QVERIFY(!w->Edit5->isReadOnly() && !w->Edit7->isReadOnly());
        }
    }

    // The arrows walk the sale grid from any box; in the grid itself a press moves one line only.
    void arrowsMoveTheLine() {
        // The grid stands on the line entered last, row 2. Two presses of Up reach row 0, and the
        // third shows that the selection stops there.
        Tpos_quick *w = openBill({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")});
        QCOMPARE(gridRow(), 2);
        press(w, Qt::Key_Up);
        press(w, Qt::Key_Up);
        press(w, Qt::Key_Up);
        QCOMPARE(gridRow(), 0);
        // With the focus in the grid both the grid and the window could react to an arrow; going
        // from row 0 to row 1 and not to row 2 shows that the press counts once.
        w->DBGrid1->setFocus();
        press(w, Qt::Key_Down);
        QCOMPARE(gridRow(), 1);
        w->Edit4->setFocus();
        press(w, Qt::Key_Down);
        QCOMPARE(gridRow(), 2);
        // Image23 moves the line up and Image24 moves it down, like the arrow keys.
        QTest::mouseClick(w->Image23, Qt::LeftButton);
        QCOMPARE(gridRow(), 1);
        QTest::mouseClick(w->Image24, Qt::LeftButton);
        QCOMPARE(gridRow(), 2);

        // DEL takes the line the arrows chose.
        w->Edit4->setFocus();
        // From row 2 Up goes to row 1, the B2 line, so A1 and C3 have to remain after the
        // deletion.
        press(w, Qt::Key_Up);
        prompts->answers = {true};
        press(w, Qt::Key_Delete);
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("A1:1:0"), QStringLiteral("C3:1:0")}));
    }

    // Quantity and line discount apply to the lines entered after them; the boxes lock when left.
    void quantityAndDiscountBoxes() {
        Tpos_quick *w = openBill();
        // Both boxes start locked; F9 and F11 are what open them for typing.
        QVERIFY(w->Edit5->isReadOnly() && w->Edit7->isReadOnly());
        press(w, Qt::Key_F9);
        // The box held 1 and reads 3 afterwards, not 13, so the typed digit replaces the old
        // quantity.
        QTest::keyClicks(w->Edit5, QStringLiteral("3"));
        press(w, Qt::Key_F11);
        QVERIFY(w->Edit7->isReadOnly() == false);
        QTest::keyClicks(w->Edit7, QStringLiteral("10"));
        // Return in the discount box hands the focus back to the code box and locks both boxes
        // again, while the typed values stay.
        QTest::keyClick(w->Edit7, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        QVERIFY(w->Edit5->isReadOnly() && w->Edit7->isReadOnly());
        QCOMPARE(w->Edit5->text(), QStringLiteral("3"));
        QTest::keyClicks(w->Edit4, QStringLiteral("A1"));
        QTest::keyClick(w->Edit4, Qt::Key_Return);
        type(w->Edit4, QStringLiteral("B2"));
        // The quantity serves one line and falls back to 1, while the discount stays for the lines
        // after it: A1 gets 3 and 10 percent, B2 gets 1 and 10 percent.
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("A1:3:10"), QStringLiteral("B2:1:10")}));

        // F4 gives the percentage of the bill-discount box to every line.
        w->Edit11->setText(QStringLiteral("5"));
        // The new percentage replaces the old one, so both lines go from 10 to 5 and not to 15.
        // The quantities stay as they were.
        press(w, Qt::Key_F4);
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("A1:3:5"), QStringLiteral("B2:1:5")}));
        QVERIFY(prompts->log.empty());
    }

    // A weighed line shows the quantity it was sold with, so that the grid multiplies out: the cashier keys
    // the customer, the quantity after F9 and the code, from the window's opening.
    void weighedQuantityShownAsHeld_data() {
        // Amounts are the quantity times 129.50, rounded to two decimals: 1.255 gives 162.5225,
        // shown as 162.52, and 0.0005 gives 0.06475, shown as 0.06. The Thai screen pads a
        // quantity to at least two decimals but never cuts one, so 1.5 reads 1.50 and 1.255 stays
        // whole. The Lao screen does not pad at all.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        const int th = int(ScreenLanguage::Thai), lo = int(ScreenLanguage::Lao);
        QTest::newRow("counted") << th << "2"
                                 << "2.00"
                                 << "259.00";
        QTest::newRow("one decimal") << th << "1.5"
                                     << "1.50"
                                     << "194.25";
        QTest::newRow("weighed") << th << "1.255"
                                 << "1.255"
                                 << "162.52";
        QTest::newRow("below one") << th << "0.535"
                                   << "0.535"
                                   << "69.28";
        QTest::newRow("least held") << th << "0.0005"
                                    << "0.0005"
                                    << "0.06";
        QTest::newRow("Lao counted") << lo << "2"
                                     << "2"
                                     << "259";
        QTest::newRow("Lao weighed") << lo << "1.255"
                                     << "1.255"
                                     << "162.52";
        QTest::newRow("Lao below one") << lo << "0.535"
                                       << "0.535"
                                       << "69.28";
    }
    void weighedQuantityShownAsHeld() {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        cglobal::Language = ScreenLanguage(language);
        addProduct(QStringLiteral("W1"), QStringLiteral("Pork"), 129.5);
        Tpos_quick *w = openWindow();
        QCOMPARE(focusName(), QStringLiteral("Edit1"));
        // Customer code 0 and Return start the bill and bring the focus to the code box. From here
        // on keys go to whatever has the focus, so a wrong focus step would put the quantity or
        // the code into the wrong box.
        QTest::keyClicks(w->focusWidget(), QStringLiteral("0"));
        press(w, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        press(w, Qt::Key_F9);
        QTest::keyClicks(w->focusWidget(), typed);
        press(w, Qt::Key_Return);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("W1"));
        press(w, Qt::Key_Return);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        // The table holds the quantity exactly as typed; the padding belongs to the display alone.
        QCOMPARE(lineCodes(), QStringList{QStringLiteral("W1:") + typed + QStringLiteral(":0")});
        const QAbstractItemModel *grid = w->DBGrid1->model();
        QCOMPARE(grid->rowCount(), 1);
        // Column 3 of the grid is the quantity and column 7 the line's amount, both read as the
        // text the cashier sees.
        QCOMPARE(grid->index(0, 3).data().toString(), quantity);
        QCOMPARE(grid->index(0, 7).data().toString(), amount);
    }

    // Weighed lines and lines whose net ends in half a satang, then one percent on all of them, keyed from the
    // window's opening: the amounts the grid shows add up to the amount due it shows and stores.
    void percentOnWeighedLinesAddsUpAsShown() {
        // The prices are chosen for awkward products: 0.125 of R1 is 4.4375, and S1 at 10.05 less
        // 10 percent is 9.045, exactly half a satang.
        addProduct(QStringLiteral("W1"), QStringLiteral("Pork"), 129.5);
        addProduct(QStringLiteral("R1"), QStringLiteral("Rice"), 35.5);
        addProduct(QStringLiteral("S1"), QStringLiteral("Soap"), 10.05);
        Tpos_quick *w = openWindow();
        QCOMPARE(focusName(), QStringLiteral("Edit1"));
        QTest::keyClicks(w->focusWidget(), QStringLiteral("0"));
        press(w, Qt::Key_Return);
        // S1 is sold twice on purpose. Two nets of 9.045 make 18.09 unrounded but 18.10 when each
        // is rounded up first, so a total taken from unrounded amounts could differ from the sum
        // of the amounts on show.
        const std::pair<const char *, const char *> sold[] = {
            {"1.255", "W1"}, {"0.335", "R1"}, {"0.125", "R1"}, {"1", "S1"}, {"1", "S1"}};
        for (const auto &[qty, code] : sold) {
            press(w, Qt::Key_F9);
            QTest::keyClicks(w->focusWidget(), QLatin1String(qty));
            press(w, Qt::Key_Return);
            QTest::keyClicks(w->focusWidget(), QLatin1String(code));
            press(w, Qt::Key_Return);
        }
        // The button moves the focus to Edit11; the percentage typed there goes to all five lines
        // on Return.
        QTest::mouseClick(w->Button15, Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("Edit11"));
        QTest::keyClicks(w->focusWidget(), QStringLiteral("10"));
        press(w, Qt::Key_Return);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(lineCodes().size(), 5);
        QVERIFY(lineCodes().at(4).endsWith(QLatin1String(":10"))); // 10.05 less 10 %: 9.045

        const QAbstractItemModel *grid = w->DBGrid1->model();
        QCOMPARE(grid->rowCount(), 5);
        Money shown;
        // Adds up the amounts as displayed, not as stored. The thousands comma is removed before
        // parsing, since the text has to be a plain number there.
        for (int r = 0; r < grid->rowCount(); ++r)
            shown += *Money::parse(grid->index(r, 7).data().toString().remove(QLatin1Char(',')));
        QCOMPARE(w->Label15->text(), FormatMask(shown, QStringLiteral("#,##0.00")));
        // No bill number is needed in the query because this test stores a single bill.
        const QVariant due = tdb->value(QStringLiteral("select sum_total from invoice"));
        QCOMPARE(Money::fromVariant(due).toString(), shown.toString());
    }

    void touchEntryPoints_data() {
        // Either a function key or the object name of a box to click. F9 and a click on Edit5 lead
        // to the same keypad, as do F11 and Edit7.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("target");
        QTest::newRow("F9") << "F9"
                            << "lo_qty";
        QTest::newRow("F11") << "F11"
                             << "lo_discount_per";
        QTest::newRow("product box") << "Edit4"
                                     << "lo_product";
        QTest::newRow("quantity box") << "Edit5"
                                      << "lo_qty";
        QTest::newRow("discount box") << "Edit7"
                                      << "lo_discount_per";
    }
    void touchEntryPoints() {
        QFETCH(QString, entry);
        QFETCH(QString, target);
        // Touch mode has to be on before the window opens, since the keypad already appears for
        // the new bill.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set touch = '1'")));
        ModalCloser closer;
        Tpos_quick *w = openBill({QStringLiteral("A1")});
        QCOMPARE(closer.opened, QStringList{QStringLiteral("lo_product")}); // the new bill asks for its first code
        // The keypad of the new bill is forgotten here, and KeypadTarget is emptied, so that both
        // checks below speak of the entry point alone.
        closer.opened.clear();
        cglobal::KeypadTarget.clear();
        if (entry == QLatin1String("F9"))
            press(w, Qt::Key_F9);
        else if (entry == QLatin1String("F11"))
            press(w, Qt::Key_F11);
        else
            QTest::mouseClick(w->findChild<QWidget *>(entry), Qt::LeftButton);
        QCOMPARE(cglobal::KeypadTarget, target);
        QCOMPARE(closer.opened, QStringList{target});
    }

    void helpPictureOpensTheManual() {
        // Records the address the window asks to have opened, so the test can compare it. Only the
        // end of the path is checked, as the folders before it differ from machine to machine.
        RecordingShellOpener opener;
        Tpos_quick *w = openWindow();
        QTest::mouseClick(w->Image500, Qt::LeftButton);
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(opener.opened.first().toLocalFile().endsWith(QStringLiteral("/book_mendaro/pos.pdf")));
    }

    void pictureButtonsSell() {
        setButton(QStringLiteral("001"), QStringLiteral("A1"), QStringLiteral("apple.png"));
        // The trailing blanks and the capital letters are deliberate: the file on disk is
        // banana.png and the product is B2, so the window has to trim both fields and find the
        // picture regardless of letter case.
        setButton(QStringLiteral("021"), QStringLiteral("B2 "), QStringLiteral("Banana.PNG "));
        // A code that no product has and no picture: the button stays blank, and clicking it has
        // to give a message and no line.
        setButton(QStringLiteral("005"), QStringLiteral("ZZ"), QString());
        QVERIFY(QDir().mkpath(QStringLiteral("pict_button")));
        writePicture(QStringLiteral("pict_button/apple.png"));
        writePicture(QStringLiteral("pict_button/banana.png"));
        Tpos_quick *w = openWindow();
        auto *image1 = w->findChild<QLabel *>(QStringLiteral("Image1"));
        // Button number and image name do not run in step: 001 is Image1 and 005 is Image5, but
        // 021 is Image37.
        auto *image37 = w->findChild<QLabel *>(QStringLiteral("Image37"));
        auto *image5 = w->findChild<QLabel *>(QStringLiteral("Image5"));
        QVERIFY(image1 && image37 && image5 && w->findChild<QLabel *>(QStringLiteral("Image44")));
        QVERIFY(!image1->pixmap().isNull());
        QVERIFY(!image37->pixmap().isNull());
        QVERIFY(image5->pixmap().isNull());

        // No bill, no sale: the pages are disabled.
        QTest::mouseClick(image1, Qt::LeftButton);
        QCOMPARE(lineCodes(), QStringList());

        w->Button22Click();
        QTest::mouseClick(image1, Qt::LeftButton);
        QTest::mouseClick(image37, Qt::LeftButton);
        QTest::mouseClick(image5, Qt::LeftButton);
        // Three clicks make two lines and one message. The failed click leaves the code box empty
        // and focused, so the next code can be typed straight away, and the counter still says two
        // lines.
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("A1:1:0"), QStringLiteral("B2:1:0")}));
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ไม่พบรหัสนี้... ")});
        QCOMPARE(w->Edit4->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 2"));
    }

    // A bill from the keyboard and the picture buttons alone; the Print key lists it and ESC deletes it.
    void billByKeysAndPictures() {
        setButton(QStringLiteral("001"), QStringLiteral("A1"), QString());
        Tpos_quick *w = openWindow();
        w->Edit1->setFocus();
        QTest::keyClicks(w->Edit1, QStringLiteral("0"));
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        const QString number = w->currentBillNo();
        // The series has no earlier bill, so numbering starts at 1000001.
        QCOMPARE(number, QStringLiteral("INVN1000001"));
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        QTest::mouseClick(w->QuickButtons[0], Qt::LeftButton);
        // The keypad's * is pressed after the first picture click, so the quantity 2 applies to B2
        // and not to A1.
        press(w, Qt::Key_Asterisk, Qt::KeypadModifier);
        QTest::keyClicks(w->Edit5, QStringLiteral("2"));
        QTest::keyClick(w->Edit5, Qt::Key_Return);
        QTest::keyClicks(w->Edit4, QStringLiteral("B2"));
        QTest::keyClick(w->Edit4, Qt::Key_Return);
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("A1:1:0"), QStringLiteral("B2:2:0")}));
        // One A1 at 100 and two B2 at 50 make 200.
        QCOMPARE(w->Label15->text(), QStringLiteral("200.00"));

        press(w, Qt::Key_Printer);
        QCOMPARE(w->PageControl1->currentWidget(), w->print);
        QCOMPARE(w->TB_master->rowCount(), 1);
        prompts->answers = {true};
        // ESC is pressed on the reprint page and still asks to delete the open bill; after the yes
        // both the invoice row and its lines are gone.
        press(w, Qt::Key_Escape);
        QCOMPARE(prompts->texts().value(0), QStringLiteral("ยืนยันการลบใบสำคัญ .. "));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 0);
        QCOMPARE(lineCodes(), QStringList());
        // No bill of the series is left, so its counter is empty again.
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_n from que")).toString(), QString());
    }

    void missingButtonPicture_data() {
        // Each row has to end the same way: a blank button that still sells its product.
        QTest::addColumn<QString>("picture");
        QTest::newRow("no file named") << QString();
        QTest::newRow("file missing") << QStringLiteral("gone.png");
        QTest::newRow("not a picture") << QStringLiteral("broken.png");
        QTest::newRow("outside the folder") << QStringLiteral("../outside.png");
    }
    void missingButtonPicture() {
        QFETCH(QString, picture);
        setButton(QStringLiteral("002"), QStringLiteral("C3"), picture);
        QVERIFY(QDir().mkpath(QStringLiteral("pict_button")));
        // Written next to the picture folder, so that "../outside.png" names a real, readable
        // picture. The blank button then shows that the path was refused and not merely that the
        // file was missing.
        writePicture(QStringLiteral("outside.png"));
        QFile broken(QStringLiteral("pict_button/broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        Tpos_quick *w = openWindow();
        QVERIFY(w->Panel11->isHidden());
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QVERIFY(w->QuickButtons[1]->pixmap().isNull());
        // A picture that cannot be shown is no reason to disturb the cashier while the window
        // opens, so there must be no prompt.
        QVERIFY(prompts->log.empty());
        w->Button22Click();
        QTest::mouseClick(w->QuickButtons[1], Qt::LeftButton);
        QCOMPARE(lineCodes(), QStringList{QStringLiteral("C3:1:0")});
    }

    void productSearchPage() {
        QVERIFY(QDir().mkpath(QStringLiteral("picture")));
        // Only B2 gets a picture. C3, sold further down, has none and leads to the "not found"
        // text.
        writePicture(QStringLiteral("picture/B2.jpg"));
        Tpos_quick *w = openBill();
        press(w, Qt::Key_F8);
        // Index 1 is the search by name, the mode the page opens in; the box starts with the name
        // of the current product.
        QCOMPARE(w->RadioGroup1->itemIndex(), 1);
        QCOMPARE(w->MaskEdit1->text(), QStringLiteral("Apple"));

        // By name: the first name that begins with the text; a text that matches nothing stays put.
        w->MaskEdit1->clear();
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("Ba"));
        QCOMPARE(w->DBGrid5->currentIndex().row(), 1);
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("x"));
        QCOMPARE(w->DBGrid5->currentIndex().row(), 1);
        w->MaskEdit1->clear();
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("b"));
        QCOMPARE(w->DBGrid5->currentIndex().row(), 1); // letter case counts
        // Return completes the text to the full name of the row found, moves the focus to the list
        // and loads the picture. A second Return, in the list, goes on to Button5.
        QTest::keyClick(w->MaskEdit1, Qt::Key_Return);
        QCOMPARE(w->MaskEdit1->text(), QStringLiteral("Banana"));
        QCOMPARE(focusName(), QStringLiteral("DBGrid5"));
        QVERIFY(!w->Image35->pixmap().isNull());
        QTest::keyClick(w->DBGrid5, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Button5"));
        // Taking the product enters it as a line at once; the code left in Edit4 is only a trace
        // of it and makes no second line.
        w->Button5->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(w->Edit4->text(), QStringLiteral("B2"));
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        QCOMPARE(lineCodes(), QStringList{QStringLiteral("B2:1:0")});

        // By code: Enter uses the product at once; no picture shows the stand-in and says so.
        press(w, Qt::Key_F8);
        chooseItem(w->findChild<QWidget *>(QStringLiteral("RadioGroup1_0")));
        QCOMPARE(w->SearchModeLabel->text(), QStringLiteral("รหัสสินค้า "));
        QCOMPARE(focusName(), QStringLiteral("MaskEdit1"));
        QTest::keyClicks(w->MaskEdit1, QStringLiteral("C"));
        // In code mode the first letter is enough to find C3, and Return both picks and sells it
        // without passing through the list or Button5.
        QTest::keyClick(w->MaskEdit1, Qt::Key_Return);
        QCOMPARE(w->Label21->text(), QStringLiteral("ไม่พบรูป ..."));
        QCOMPARE(lineCodes(), (QStringList{QStringLiteral("B2:1:0"), QStringLiteral("C3:1:0")}));
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        // The search mode's caption belongs to SearchModeLabel and must not spill over into
        // Label14.
        QVERIFY(w->Label14->text() != QStringLiteral("รหัสสินค้า "));
        QVERIFY(prompts->log.empty());
    }

    // A product picked on the search page by keys: the code it leaves in the code box is taken over by the
    // next scan, which sells the next product, not a code of both joined.
    void scanAfterAPickTakesThePickedCodesPlace() {
        Tpos_quick *w = openBill();
        // F8 and three times Return pick the product: from the search box to the list, from there
        // to Button5, and back to the sale.
        press(w, Qt::Key_F8);
        press(w, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("DBGrid5"));
        press(w, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Button5"));
        press(w, Qt::Key_Return);
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(focusName(), QStringLiteral("Edit4"));
        // The test does not depend on which product was picked; it only needs one line to exist
        // before the scan.
        const QStringList picked = lineCodes();
        QCOMPARE(picked.size(), 1);
        // The picked code is still in the box, and the typed characters have to replace it.
        // Appended to it they would form a code that matches no product.
        QTest::keyClicks(w->focusWidget(), QStringLiteral("C3"));
        QCOMPARE(w->Edit4->text(), QStringLiteral("C3"));
        press(w, Qt::Key_Return);
        QCOMPARE(lineCodes(), picked + QStringList{QStringLiteral("C3:1:0")});
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    }

    // Using the search without a bill still tries the line, which the open-bill guard refuses.
    void productSearchWithoutABill() {
        Tpos_quick *w = openWindow();
        w->Edit1->setFocus();
        press(w, Qt::Key_F8);
        // The search page can be opened before a bill exists, so the refusal comes only when the
        // product is taken.
        w->Button5->click();
        QCOMPARE(lineCodes(), QStringList());
        QCOMPARE(prompts->texts(), QStringList{salemsg::noOpenBill(cglobal::Language)});
    }

    void customerSearchPage_data() {
        // The caption of Button9 is the only thing that differs between the rows; the search
        // itself has to work alike in the three languages.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("use");
        QTest::newRow("Thai") << "0"
                              << "กลับ / ใช้งาน";
        QTest::newRow("English") << "1"
                                 << "Exit and Use";
        QTest::newRow("Lao") << "2"
                             << "ກລັບ ໃຊ້ງານ";
    }
    void customerSearchPage() {
        QFETCH(QString, language);
        QFETCH(QString, use);
        cglobal::Language = languageFromSetting(language);
        addCustomer(QStringLiteral("C001"), QStringLiteral("Somchai"), QStringLiteral("0811111111"));
        addCustomer(QStringLiteral("C002"), QStringLiteral("Malee"), QStringLiteral("0822222222"));
        Tpos_quick *w = openWindow();
        w->Edit1->setFocus();
        press(w, Qt::Key_F5);
        QCOMPARE(w->Button9->text(), use);
        // Two customers added here and one that the fixture already holds.
        QCOMPARE(w->List_Cust->rowCount(), 3);

        // By name, without regard to letter case.
        chooseItem(w->findChild<QWidget *>(QStringLiteral("RadioGroup2_1")));
        QCOMPARE(focusName(), QStringLiteral("Edit10"));
        // Lower-case "ma" finds Malee, and Return replaces it with the name as stored.
        QTest::keyClicks(w->Edit10, QStringLiteral("ma"));
        QTest::keyClick(w->Edit10, Qt::Key_Return);
        QCOMPARE(w->Edit10->text(), QStringLiteral("Malee"));
        QCOMPARE(focusName(), QStringLiteral("DBGrid3"));
        // Unlike in the product list, a single Return in the customer list finishes the search: it
        // goes back to the sale, fills in the customer and starts the bill.
        QTest::keyClick(w->DBGrid3, Qt::Key_Return);
        QCOMPARE(w->PageControl1->currentWidget(), w->main);
        QCOMPARE(w->Edit1->text(), QStringLiteral("C002"));
        QCOMPARE(w->billCustomer().custNo, QStringLiteral("C002"));
        QVERIFY(!w->currentBillNo().isEmpty());
    }

    // The picture's file name is the window's own business: after a click in the product list nothing
    // of it shows on the totals panel, also after the window is activated again.
    void pictureNameStaysHidden() {
        Tpos_quick *w = openBill();
        press(w, Qt::Key_F8);
        // The row is selected first because the click handler is called directly, without a mouse
        // event that would select it.
        w->DBGrid5->selectRow(1);
        w->DBGrid5CellClick();
        QCOMPARE(w->Label21->text(), QStringLiteral("ไม่พบรูป ..."));
        w->FormActivate();
        // isVisibleTo asks whether the label would show if the window did, so the result does not
        // depend on whether the window is on the screen at that moment.
        QVERIFY(!w->Label21->isVisibleTo(w));
    }

    // A 13-digit code and a long name show whole in every grid of the window; the name column takes what
    // the other columns leave of the grid's width.
    void gridsShowCodesAndNamesWhole() {
        const QString code = QStringLiteral("8851234567890");
        const QString name = QStringLiteral("Drinking water, large bottle 1500 ml, pack of six (special price)");
        addProduct(code, name, 129);
        addCustomer(QStringLiteral("8850000000001"), name, QStringLiteral("0812345678"));
        Tpos_quick *w = openBill({code});
        // Checks one grid: the code and name columns are at least as wide as their content, and
        // the visible columns together fill the viewport exactly, leaving neither a gap nor
        // anything to scroll to. A failure inside leaves only the lambda, and the grid's name
        // tells which one it was.
        auto check = [](QTableView *g, int codeColumn, int nameColumn) {
            // Lets pending resize and layout events run, since column widths measured before them
            // would be out of date.
            QApplication::processEvents();
            // QTableView declares sizeHintForColumn as protected, while it is public in
            // QAbstractItemView, so the call has to go through the base class.
            const QAbstractItemView *view = g; // the content widths, as the grid measures them
            QVERIFY2(g->columnWidth(codeColumn) >= view->sizeHintForColumn(codeColumn), qPrintable(g->objectName()));
            QVERIFY2(g->columnWidth(nameColumn) >= view->sizeHintForColumn(nameColumn), qPrintable(g->objectName()));
            int used = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                used += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
            QCOMPARE(used, g->viewport()->width());
        };
        check(w->DBGrid1, 5, 2); // unit price, name
        press(w, Qt::Key_F8);
        check(w->DBGrid5, 0, 1);
        press(w, Qt::Key_Escape);
        // F5 is ignored once the bill has a customer, so the button is enabled by hand to reach
        // the customer grid in the same window.
        w->Button4->setEnabled(true);
        press(w, Qt::Key_F5);
        check(w->DBGrid3, 0, 1);
        w->ShowReprintPage();
        // The bill carries the walk-in customer's name. The long one is written into the table,
        // and the page is shown again so that the list reads it.
        QVERIFY(tdb->exec(QStringLiteral("update invoice set cust_name = ?"), {name}));
        w->ShowReprintPage();
        check(w->DBGrid2, 0, 2);
    }

    // The search pages have a navigator over their lists.
    void searchPageNavigators_data() {
        QTest::addColumn<bool>("products");
        QTest::newRow("product search") << true;
        QTest::newRow("customer search") << false;
    }
    void searchPageNavigators() {
        QFETCH(bool, products);
        addCustomer(QStringLiteral("C001"), QStringLiteral("Somchai"), QStringLiteral("0811111111"));
        addCustomer(QStringLiteral("C002"), QStringLiteral("Malee"), QStringLiteral("0822222222"));
        Tpos_quick *w = openWindow();
        w->Edit1->setFocus();
        press(w, products ? Qt::Key_F8 : Qt::Key_F5);
        QTableView *list = products ? w->DBGrid5 : w->DBGrid3;
        QWidget *navigator = products ? w->ProductNavigator : w->CustomerNavigator;
        QVERIFY(navigator->isVisibleTo(w));
        // Remembered so that the last check can show that the navigator's buttons leave the focus
        // where it was and typing can go on.
        QWidget *const focused = w->focusWidget();
        // Finds a button by its object name inside this page's navigator, so the same names can be
        // used for both pages.
        auto click = [&](const char *button) {
            auto *b = navigator->findChild<QPushButton *>(QLatin1String(button));
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        click("nbLast");
        // Both lists have three rows: the three products from init, or the two customers added
        // here and the one already there.
        QCOMPARE(list->currentIndex().row(), 2);
        click("nbPrior");
        QCOMPARE(list->currentIndex().row(), 1);
        click("nbFirst");
        QCOMPARE(list->currentIndex().row(), 0);
        // On the first row there is nothing before it, and the selection has to stay at 0.
        click("nbPrior");
        QCOMPARE(list->currentIndex().row(), 0);
        click("nbNext");
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(w->focusWidget(), focused);
    }
};

QTEST_MAIN(TstPosQuickKeys)
#include "tst_pos_quick_keys.moc"
