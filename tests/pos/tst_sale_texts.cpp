/*
 * Plays named scenes on the till's windows and compares the texts they show with a table of
 * expected lists. texts() sets the language and hands the scene name to play(), which builds the
 * window, brings it to the right point and returns either the logged prompts or the captions read
 * from its widgets. The scripted prompter answers questions in place of a cashier, so answers are
 * set before the click that asks. Scenes clear the prompt log just before the step they are about,
 * which keeps earlier questions out of the result.
 */
#include "appfixtures.h"
#include "core/cglobal.h"
#include "pos/cPoke.h"
#include "pos/cRef_declare.h"
#include "pos/cpos_sql.h"
#include "pos/cref_exc_mon.h"
#include "pos/cv_keyboard.h"
#include "posfixtures.h"
#include "ui/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

// The texts the cashier reads, in each screen language: the detailed sale window's questions, messages
// and page captions, and the small windows of the till (quick-button setup, exchange rates, drawer,
// keypad). Each scene is played in Thai, English and Lao, and what it shows is compared whole.
class TstSaleTexts : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Kept as a member so that cleanup() can delete the window after a scene has returned. It
    // stays null in scenes that use a small window on the stack.
    QPointer<Tpos_sql> sql;

    // Brings the detailed window to an open bill with one line of product A1, priced 100 by
    // init(). The scenes that pay count on that amount: 10 is too little and 100 is exact.
    void startBill() {
        sql = new Tpos_sql();
        sql->FormActivate();
        sql->Edit1->setText(QStringLiteral("0"));
        QTest::keyClick(sql->Edit1, Qt::Key_Return);
        type(sql->Edit4, QStringLiteral("A1"));
        // Anything logged while opening the bill is dropped, so a scene sees only what its own
        // steps raise.
        prompts->clear();
    }
    // Reads the model's header data for columns from to from + count - 1, so headers(grid, 0, 4)
    // covers columns 0 to 3. It needs the grid to have its model already, which is why scenes open
    // the page first.
    static QStringList headers(const QTableView *grid, int from, int count) {
        QStringList out;
        for (int c = from; c < from + count; ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Texts come out in the order of the arguments, which must match the order in the table. A
    // widget that is neither a push button nor a label adds nothing, so the list would come out
    // shorter and the comparison would fail.
    static QStringList textsOf(std::initializer_list<QWidget *> widgets) {
        QStringList out;
        for (QWidget *w : widgets) {
            if (auto *b = qobject_cast<QPushButton *>(w))
                out << b->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                out << l->text();
        }
        return out;
    }
    // The group's title comes first and its choices follow, so two choices give three texts.
    static QStringList radio(const RadioGroup *group) { return QStringList{group->title()} + group->items(); }

    // Plays one scene; what it shows.
    QStringList play(const QString &scene) {
        // Answering no leaves the bill open, and the question itself is the whole result.
        if (scene == QLatin1String("end sale question")) {
            startBill();
            prompts->answers = {false};
            sql->Button10->click();
            return prompts->texts();
        }
        // Makes the end of the sale fail after the cashier has agreed to it, by taking away the
        // table of sale lines.
        if (scene == QLatin1String("cannot end")) {
            startBill();
            // This follows startBill(), which needs the table for its line. A failure is returned
            // as text because QVERIFY ends in a plain return, which a function with a result
            // cannot use; the text then fails the comparison.
            if (!tdb->exec(QStringLiteral("alter table invoice1 rename to invoice1_away")))
                return {QStringLiteral("the lines could not be moved away")};
            prompts->answers = {true};
            sql->Button10->click();
            // The first prompt is the question about ending the sale, which has a scene of its
            // own; only what follows it is returned.
            return prompts->texts().mid(1);
        }
        // Pays 10 on a bill of 100. The clear() after the click removes the end question, so only
        // the reply to the amount typed is left.
        if (scene == QLatin1String("short cash")) {
            writeFile(QStringLiteral("APP_CASH.txt"), "9");
            startBill();
            prompts->answers = {true};
            sql->Button10->click();
            prompts->clear();
            type(sql->Edit6, QStringLiteral("10"));
            return prompts->texts();
        }
        // Writes 0 over the 9 that init() put in the file, before the window is built. Paying
        // exactly 100 avoids the message about too little cash, so the drawer message stands
        // alone.
        if (scene == QLatin1String("no drawer")) {
            writeFile(QStringLiteral("APP_CASH.txt"), "0");
            startBill();
            prompts->answers = {true};
            sql->Button10->click();
            prompts->clear();
            type(sql->Edit6, QStringLiteral("100"));
            return prompts->texts();
        }
        // Here the captions of the cash page are read, not the prompts. Button12 carries the
        // "Thank you" text, and it is the button the print question scene clicks once the cash is
        // typed.
        if (scene == QLatin1String("cash page")) {
            startBill();
            prompts->answers = {true};
            sql->Button10->click();
            return textsOf({sql->Label26, sql->Label35, sql->Label32, sql->Label34, sql->Button12, sql->Button11,
                            sql->Button21, sql->Button20});
        }
        // The question depends on view1, which init() sets to 2; this scene needs 0 and writes it
        // before the window exists.
        if (scene == QLatin1String("print question")) {
            if (!tdb->exec(QStringLiteral("update prismsys set view1 = '0'")))
                return {QStringLiteral("the print setting could not be written")};
            writeFile(QStringLiteral("APP_CASH.txt"), "9");
            startBill();
            prompts->answers = {true};
            sql->Button10->click();
            type(sql->Edit6, QStringLiteral("100"));
            // The end question is already in the log by now. Clearing it leaves the print question
            // alone, and the answer for that one is set next.
            prompts->clear();
            prompts->answers = {false};
            sql->Button12->click();
            return prompts->texts();
        }
        // This prompt takes an answer from choices, not a yes or no from answers. After No, the
        // Thai and English tables expect a second text saying that the deletion was cancelled,
        // while the Lao one expects the question only.
        if (scene == QLatin1String("delete line")) {
            startBill();
            prompts->choices = {Prompter::Answer::No};
            sql->DeleteSaleLine();
            return prompts->texts();
        }
        // The answer no keeps the bill, so the confirmation is the only prompt expected.
        if (scene == QLatin1String("delete bill")) {
            startBill();
            prompts->answers = {false};
            sql->Button14Click();
            return prompts->texts();
        }
        // The page is opened from a window with an open bill, and its four column headings come
        // before its two buttons.
        if (scene == QLatin1String("reprint page")) {
            startBill();
            sql->Button1Click();
            return headers(sql->DBGrid2, 0, 4) + textsOf({sql->Button2, sql->Button3});
        }
        // No bill is made, so the list has nothing to print. Opening the page and asking for the
        // print are separate steps, and the log is cleared between them to keep only the second
        // one's message.
        if (scene == QLatin1String("nothing to reprint")) {
            sql = new Tpos_sql();
            sql->FormActivate();
            sql->Button1Click();
            prompts->clear();
            sql->Button2Click();
            return prompts->texts();
        }
        // Three texts from the radio group and two column headings give the five in the table.
        if (scene == QLatin1String("product search page")) {
            sql = new Tpos_sql();
            sql->FormActivate();
            sql->ShowProductSearchPage();
            return radio(sql->RadioGroup1) + headers(sql->DBGrid5, 0, 2);
        }
        if (scene == QLatin1String("customer search page")) {
            sql = new Tpos_sql();
            sql->FormActivate();
            sql->ShowCustomerSearchPage();
            return radio(sql->RadioGroup2) + textsOf({sql->Button9, sql->Button17});
        }
        // This window stands alone and needs no sale. Its title, seven captions, five headings of
        // the first grid and two of the second make fifteen texts, in that order.
        if (scene == QLatin1String("button setup")) {
            TRef_declare setup;
            setup.show();
            return QStringList{setup.windowTitle()} +
                   textsOf({setup.SpeedButton3, setup.SpeedButton1, setup.SpeedButton2, setup.SpeedButton6,
                            setup.Button8, setup.Label5, setup.Label2}) +
                   headers(setup.DBGrid1, 0, 5) + headers(setup.DBGrid2, 0, 2);
        }
        if (scene == QLatin1String("exchange rates")) {
            Tref_exc_mon rates;
            rates.show();
            return QStringList{rates.windowTitle()} +
                   textsOf({rates.SpeedButton3, rates.SpeedButton6, rates.SpeedButton8, rates.SpeedButton2});
        }
        // The 0 in the file is what brings up the message when the button is clicked. The result
        // is the window's title followed by that message.
        if (scene == QLatin1String("drawer window")) {
            writeFile(QStringLiteral("APP_CASH.txt"), "0");
            Tpoke poke;
            poke.Button1->click();
            return QStringList{poke.windowTitle()} + prompts->texts();
        }
        // Collects the title the keypad takes for each target.
        if (scene == QLatin1String("keypad")) {
            QStringList shown;
            for (const char *target : {"lo_cust", "lo_product", "lo_qty", "lo_discount_per", "lo_discount_percent_all",
                                       "lo_discount_bath_all"}) {
                // The target is set before the keypad is built, and a new keypad is built for each
                // one, because the title follows the target.
                cglobal::KeypadTarget = QString::fromLatin1(target);
                Tv_keyboard keypad;
                shown << keypad.windowTitle();
                // The size is 1 only on the first pass, so the panel's text is taken once and
                // lands second. Six titles and this one text make seven.
                if (shown.size() == 1)
                    shown << keypad.Panel1->text();
            }
            return shown;
        }
        // Some rows expect an empty list, so a misspelt scene must return something that cannot
        // match.
        return {QStringLiteral("no such scene")};
    }

private slots:
    // Runs before each row, so a scene may rename a table or rewrite a setting without touching
    // the next one.
    void init() {
        QVERIFY(startPosFixture());
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "type_vat = '0', have_vat = '0', view1 = '2', touch = '0'")));
        addProduct(QStringLiteral("A1"), QStringLiteral("สินค้า A1"), 100);
        // The 9 is the usual case here; the two drawer scenes overwrite it with 0.
        writeFile(QStringLiteral("APP_CASH.txt"), "9");
    }
    void cleanup() {
        delete sql.data();
        stopPosFixture();
    }

    void texts_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        // Names each row after its scene and language, such as "short cash, 1", so a failure tells
        // which text differs.
        auto row = [](const char *scene, const char *language, const QStringList &shown) {
            QTest::addRow("%s, %s", scene, language)
                << QString::fromLatin1(scene) << QString::fromLatin1(language) << shown;
        };
        row("end sale question", "0", {"ต้องการจบรายการขายนี้..."});
        row("end sale question", "1", {"End Process now ?..."});
        row("end sale question", "2", {"ຕ້ອງການຈບການຊາຍນີ້?"});
        row("cannot end", "0", {"ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่..."});
        row("cannot end", "1", {"Cannot end process now... Please do it again."});
        // An empty list is a real expectation: in Lao no prompt follows the question when the sale
        // cannot be ended.
        row("cannot end", "2", {});
        // Texts are compared character for character, so the spaces at the start and end belong to
        // the expected value.
        row("short cash", "0", {" จำนวนเงินไม่พอชำระค่าสินค้า.. "});
        row("short cash", "1", {" Cash is not enought.. "});
        row("short cash", "2", {});
        row("no drawer", "0", {"ไม่ใช้ลิ้นชักเก็บเงิน"});
        row("no drawer", "1", {"Not use CashDrawer"});
        row("no drawer", "2", {"ໄມ່ໃຊ້ລຶ້ນຊັກເກ໊ບເງຶນ"});
        // This page is checked in English and Lao only.
        row("cash page", "1", {"CASH - CHANGE", "Total", "Cash", "Change", "Thank you", "Exit", "Delete", "Enter"});
        row("cash page", "2", {"ຮິບເງຶນ - ທອນເງຶນ", "ລວມເງຶນ", "ຮັບເງຶນ", "ເງຶນທອນ", "ຂອບຄູນທີ່ໃຊ້ບຮຶການ", "<--ກລັບ", "ລບ", "ຕກລງ"});
        row("print question", "0", {"ต้องการพิมพ์ หรือไม่"});
        row("print question", "1", {"Print Bill ?่"});
        row("print question", "2", {"ຕ້ອງການພຶມບຶລຫຮືອໄມ່ "});
        row("delete line", "0",
            {"ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK", "คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "});
        row("delete line", "1", {"Delete item now...", "Cancel delete ... "});
        row("delete line", "2", {"ລບຮາຍກາຮນີ້..."});
        row("delete bill", "0", {"ยืนยันการลบใบสำคัญ .. "});
        row("delete bill", "1", {"Confirm delete Bill .. "});
        row("delete bill", "2", {"ຍືນຍັນລບບຶລນີ້"});
        row("reprint page", "0", {"เลขที่ใบสำคัญ", "วันที่", "ชื่อลูกค้า", "จำนวนเงิน", "พิมพ์ ใบสำคัญนี้", "ปิด หน้านี้"});
        row("reprint page", "1", {"Bill No.", "Date", "Cust. Name", "Total", "Print Bill", "Close"});
        row("reprint page", "2", {"ເລຊໃບສຳຕິຽ", "ວິນທີ່", "ລຼກຕ້າ", "ຂຳນວນເງຶນ", "ພຶມພື້ໃບສຳຕິຽນີ້", "ປຶດຫນ້ານີ້"});
        row("nothing to reprint", "0", {"ไม่มีรายการให้พิมพ์..."});
        row("nothing to reprint", "1", {"No data to print..."});
        row("nothing to reprint", "2", {});
        row("product search page", "0", {"ค้นหาโดย", "รหัสสินค้า", "ชื่อสินค้า", "รหัสสินค้า", "ชื่อสินค้า"});
        row("product search page", "1", {" Search By ", "Product No", "Product Name", "Product No", "Product Name"});
        row("product search page", "2", {" Search By ", "ລະຫັດສຶນຄ້າ", "ຊື່ອສຶນຄ້າ", "ລະຫັດສຶນຄ້າ", "ຊື່ອສຶນຄ້າ"});
        row("customer search page", "0", {"  ค้นหาโดย  ", "รหัสลูกค้า", "ชื่อลูกค้า", "เบอร์โทร", "กลับ / ใช้งาน", "ESC ยกเลิก"});
        row("customer search page", "1",
            {"Search Order By", "Customer Id.", "Customer Name", "Tel.", "Exit and Use", "ESC Cancel"});
        row("customer search page", "2", {"  Search By  ", "ລະຫັດລຼກຄ້າ", "ຊື່ອລຼກຄ້າ", "ໂທ,", "ກລັບ ໃຊ້ງານ", "ESC ຍກເລຶກ"});
        // The order follows play(): title, the buttons and labels, then the headings of both
        // grids. Moving a widget in play() means moving its text in all three languages.
        row("button setup", "0",
            {" กำหนด ปุ่มขายด่วน สำหรับสินค้า", "&กำหนดสินค้าให้ ปุ่ม", "กำหนดให้เป็นว่าง", "เลิก", "&ยกเลิก", "&บันทึก", "กำหนดชื่อให้ปุ่ม",
             "รหัสสินค้าของปุ่ม", "ปุ่มที่", "ชื่อปุ่ม", "รหัสสินค้า", "ชื่อแฟ้มรูปภาพ", "ชื่อสินค้า", "รหัสสินค้า", "ชื่อสินค้า"});
        row("button setup", "1",
            {" Hot Button Sale ", "Set Product", "Clear Product", "Exit", "Cancel", "Save", "Assign Name",
             "Assign Product", "Button No", "Button Name", "Product No", "Product Picture", "Product Name",
             "Product No", "Product Name"});
        row("button setup", "2",
            {" ກຳຫນົດປຸ່ມຂາຍດ່ວນ", "ເລືອກສິນຄ້າ", "ເອາສິນຄ້າອອກ", "Exit", "Cancel", "Save", "ກຳຫນົດຊື່ໃຫ້ປຸ່ມ", "ກຳຫນົດສິນຄ້າໃຫ້ປຸ່ມ",
             "ຫມາຍເລກປຸ່ມ", "ຊື່ປຸ່ມຂາຍດ່ວນ", "ລະຫັດສຶນຄ້າ", "ຮູບພາບສຶນຄ້າ", "ຊື່ສິນຄ້າ", "ລະຫັດສຶນຄ້າ", "ຊື່ສິນຄ້າ"});
        row("exchange rates", "1", {" Exchance Money ", "&Edit", "&Cancel", "&Post", "E&xit"});
        row("exchange rates", "2", {"ອັດຕາແລກປ່ຽນເງິນ", "&Edit", "&Cancel", "&Post", "E&xit"});
        row("exchange rates", "0", {"  อัตราแลกเปลื่ยนเงิน  ", "แ&ก้ไข ", "&ยกเลิก", "บัน&ทึก", "เลิก"});
        row("drawer window", "0", {"เปิดลิ้นชักเก็บเงิน", "ไม่ใช้ลิ้นชักเก็บเงิน"});
        row("drawer window", "1", {"Open CashDrawer", "Not use CashDrawer"});
        row("drawer window", "2", {"ເປຶດລຶ້ນໍິກເກ໊ບເງຶນ", "ໄມ່ໃໍ້ລຶ້ນໍິກເກ໊ບເງຶນ"});
        // The keypad shows the same texts whatever the language, so one list serves all three
        // rows.
        for (const char *language : {"0", "1", "2"})
            row("keypad", language,
                {" Customer No", " ESC = Close", " Product No", "QTY", " Discount %", " Sum Discount %",
                 " Sum Discount Bath"});
    }
    void texts() {
        QFETCH(QString, scene);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        // Set before play(), because the windows are built inside it.
        cglobal::Language = languageFromSetting(language);
        QCOMPARE(play(scene), shown);
    }
};

QTEST_MAIN(TstSaleTexts)
#include "tst_sale_texts.moc"
