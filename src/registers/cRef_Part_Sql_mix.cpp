// The product register's usage-text and mixed-sale pages.
#include "registers/cRef_Part_Sql.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "print/cprnlabel.h"
#include "registers/cRef_Part_Sql_parts.h"
#include "registers/engine/scalethresholds.h"
#include "registers/registernavigator.h"
#include "trade/stockbalance.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"
#include "ui/windowsupport.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace productregister;

// Builds the usage-text page and the mixed-sale page and shows or takes over the choices made on
// them. SpeedButton8Click loads the usage texts into howRows_ and fills the table in the same
// order, so a clicked table row is also an index into that list; HowGridClick uses it to set
// chosenHowNo_ and the labels on the record page. For mixed sales, showMixGroup shows the prices
// stored with the product, while ComboBox2Chosen shows those of the group just picked, and both
// replace mixSteps_. Each page has a button that leads back to Spare.
void TRef_Part_Sql::buildHowPage() {
    tab_how = new QWidget(tabsheet1);
    tab_how->setObjectName(QStringLiteral("tab_how"));
    auto *page = new QVBoxLayout(tab_how);
    Label60 = makeLabel(tab_how, "Label60", QString());
    page->addWidget(Label60);
    DBGrid1 = new QTableView(tab_how);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // SpeedButton8Click casts the table's model back to QStandardItemModel without a check, so the
    // table must keep a model of this type.
    DBGrid1->setModel(new QStandardItemModel(this));
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 2);
    page->addWidget(DBGrid1);
    Button11 = new QPushButton(QStringLiteral("กลับหน้ารายละเอียดสินค้า"), tab_how);
    Button11->setObjectName(QStringLiteral("Button11"));
    page->addWidget(Button11);
    tabsheet1->addTab(tab_how, QStringLiteral("tab_how"));
    // The click passes on only the row number, which HowGridClick looks up in howRows_.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { HowGridClick(i.row()); });
    connect(Button11, &QPushButton::clicked, this, [this] { tabsheet1->setCurrentWidget(Spare); });
}

// Creates the group box and three steps of quantity, unit and price. The unit labels stay empty
// here; the handler on DBEdit2 in buildRecordPage fills them whenever the product's unit changes.
void TRef_Part_Sql::buildMixPage() {
    tab_mix = new QWidget(tabsheet1);
    tab_mix->setObjectName(QStringLiteral("tab_mix"));
    auto *grid = new QGridLayout(tab_mix);
    grid->addWidget(makeLabel(tab_mix, "Label35", QStringLiteral("การขายแบบคละชิ้น /  ขายแบบมีโปรโมชั่น")), 0, 0, 1, 3);
    Label54 = makeLabel(tab_mix, "Label54", QString());
    grid->addWidget(Label54, 1, 0, 1, 3);
    grid->addWidget(makeLabel(tab_mix, "Label36", QStringLiteral("รหัสกลุ่มสินค้าที่ขายแบบคละชิ้น")), 2, 0);
    ComboBox2 = new QComboBox(tab_mix);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Must come before the two uses of lineEdit() below, which returns null as long as the box is
    // not editable.
    ComboBox2->setEditable(true);
    LimitTyping(ComboBox2->lineEdit(), 3);
    // An editable combo box has an inner line edit that receives events of its own, so the window
    // watches both.
    ComboBox2->installEventFilter(this);
    ComboBox2->lineEdit()->installEventFilter(this);
    grid->addWidget(ComboBox2, 2, 1);
    // These arrays hold the addresses of the members, so the loop can assign them. With i = 1 it
    // makes Label39, Label52 and Edit22 and puts them in grid row 4.
    QLabel **steps[] = {&Label38, &Label39, &Label40};
    QLabel **units[] = {&Label51, &Label52, &Label53};
    QLineEdit **boxes[] = {&Edit21, &Edit22, &Edit23};
    for (int i = 0; i < 3; ++i) {
        *steps[i] = makeLabel(tab_mix, QStringLiteral("Label%1").arg(38 + i).toLatin1().constData(),
                              QStringLiteral("จำนวนขายคละ"));
        *units[i] = makeLabel(tab_mix, QStringLiteral("Label%1").arg(51 + i).toLatin1().constData(), QString());
        auto *e = new QLineEdit(tab_mix);
        e->setObjectName(QStringLiteral("Edit%1").arg(21 + i));
        e->installEventFilter(this);
        *boxes[i] = e;
        grid->addWidget(*steps[i], 3 + i, 0);
        grid->addWidget(*units[i], 3 + i, 1);
        // The three price captions share one object name, so looking up Label37 by name does not
        // tell them apart.
        grid->addWidget(makeLabel(tab_mix, "Label37", QStringLiteral("ราคา")), 3 + i, 2);
        grid->addWidget(e, 3 + i, 3);
    }
    Button7 = new QPushButton(QStringLiteral("กลับหน้ารายละเอียดสินค้า"), tab_mix);
    Button7->setObjectName(QStringLiteral("Button7"));
    grid->addWidget(Button7, 6, 0);
    grid->setRowStretch(7, 1);
    tabsheet1->addTab(tab_mix, QStringLiteral("tab_mix"));
    // activated is sent only for a user's choice. ShowProductRecord can therefore set the group
    // text without ComboBox2Chosen replacing the product's own prices.
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Chosen(); });
    connect(Button7, &QPushButton::clicked, this, [this] { tabsheet1->setCurrentWidget(Spare); });
}

// Takes the quantities from the product's group but the prices from the product's own row. The
// group prices that come with mixSteps_ are not shown here.
void TRef_Part_Sql::showMixGroup() {
    mixSteps_ = LoadMixGroup(connection_.db(), controller_->text(QStringLiteral("pro_mix")));
    const QList<QLabel *> steps = {Label38, Label39, Label40};
    for (int i = 0; i < 3; ++i) {
        const QString qty = mixSteps_.qty[std::size_t(i)].toString();
        if (thai())
            steps.at(i)->setText(QStringLiteral("จำนวน >= ") + qty);
        else if (english())
            steps.at(i)->setText(QStringLiteral("Qty >= ") + qty);
    }
    // The order has to match the list of boxes below: price2_mix goes to Edit22, beside the second
    // quantity.
    const char *columns[] = {"price1_mix", "price2_mix", "price3_mix"};
    const QList<QLineEdit *> prices = {Edit21, Edit22, Edit23};
    for (int i = 0; i < 3; ++i)
        prices.at(i)->setText(FormatMask(Money::fromVariant(controller_->value(QString::fromLatin1(columns[i]))),
                                         QStringLiteral("##########0.00")));
    const QString code = controller_->text(QStringLiteral("pro_no"));
    const QString name = controller_->text(QStringLiteral("pro_name"));
    if (thai())
        Label54->setText(QStringLiteral("รหัสสินค้า  ") + code + QStringLiteral("   ชื่อสินค้า ") + name);
    else if (english())
        Label54->setText(QStringLiteral("Product No.  ") + code + QStringLiteral("   Product Name ") + name);
}

// When the number has no usage text, all four labels are emptied, so the texts of the product
// shown before do not remain.
void TRef_Part_Sql::ShowHowToTexts(const QString &howNo) {
    const std::optional<HowText> how = ReadHowText(connection_.db(), howNo);
    Label63->setText(how ? how->summary() : QString());
    Label64->setText(how ? how->howTo1 : QString());
    Label65->setText(how ? how->howTo2 : QString());
    Label67->setText(how ? how->howTo3 : QString());
}

void TRef_Part_Sql::SpeedButton8Click() {
    // The heading reads the boxes and not the stored row, so during an edit it shows the code and
    // name as typed.
    const QString text = DBEdit6->text();
    if (thai())
        Label60->setText(QStringLiteral("รหัสสินค้า  ") + text + QStringLiteral("   ชื่อสินค้า ") + DBEdit7->text());
    else if (english())
        Label60->setText(QStringLiteral("Product No.  ") + text + QStringLiteral("   Product Name ") + DBEdit7->text());
    // The list is read again each time the page opens, and the table is rebuilt from it at once.
    // HowGridClick depends on both having the same order, so sorting or filtering only one of them
    // would select the wrong text.
    howRows_ = AllHowTexts(connection_.db());
    auto *model = static_cast<QStandardItemModel *>(DBGrid1->model());
    // clear() removes the headings along with the rows, which is why the headings are set again
    // afterwards.
    model->clear();
    // English has its own headings; every other language gets the Thai ones.
    model->setHorizontalHeaderLabels(
        english() ? QStringList{QStringLiteral("How No."), QStringLiteral("How Type"), QStringLiteral("How To Level 1"),
                                QStringLiteral("How To Level 2"), QStringLiteral("How To Level 3"),
                                QStringLiteral("Timming to use")}
                  : QStringList{QStringLiteral("รหัสใช้งาน"), QStringLiteral("ประเภทการใช้งาน"),
                                QStringLiteral("วิธีใช้งาน (ระดับ 1)"), QStringLiteral("วิธีใช้งาน (ระดับ 2)"),
                                QStringLiteral("วิธีใช้งาน (ระดับ 3)"), QStringLiteral("ความถี่ในการใช้งาน")});
    for (const HowText &h : std::as_const(howRows_)) {
        QList<QStandardItem *> items;
        // The six values must keep the order of the headings above. The last, howTo4, stands under
        // the heading for how often the product is used.
        for (const QString &v : {h.howNo, h.howType, h.howTo1, h.howTo2, h.howTo3, h.howTo4})
            items << new QStandardItem(v);
        model->appendRow(items);
    }
    tabsheet1->setCurrentWidget(tab_how);
}

// Outside an edit a click changes nothing. The row is also checked against howRows_, because an
// invalid index has row -1.
void TRef_Part_Sql::HowGridClick(int row) {
    if (!editing() || row < 0 || row >= howRows_.size())
        return;
    const HowText &h = howRows_.at(row);
    // Held in the window only; nothing is written to the controller here. The next
    // ShowProductRecord sets it back to the stored how_no.
    chosenHowNo_ = h.howNo;
    Label63->setText(h.summary());
    Label64->setText(h.howTo1);
    Label65->setText(h.howTo2);
    Label67->setText(h.howTo3);
}

void TRef_Part_Sql::Button6Click() {
    tabsheet1->setCurrentWidget(tab_mix);
}

// Shows the picked group's quantities and also copies its three prices over whatever stood in the
// price boxes, unlike showMixGroup.
void TRef_Part_Sql::ComboBox2Chosen() {
    mixSteps_ = LoadMixGroup(connection_.db(), ComboBox2->currentText());
    const QList<QLabel *> steps = {Label38, Label39, Label40};
    const QList<QLineEdit *> prices = {Edit21, Edit22, Edit23};
    for (int i = 0; i < 3; ++i) {
        steps.at(i)->setText(QStringLiteral("จำนวน >= ") + mixSteps_.qty[std::size_t(i)].toString());
        prices.at(i)->setText(mixSteps_.price[std::size_t(i)].toString());
    }
    // The arrows step through the groups, each shown as it comes; Enter moves on to its prices.
    if (!SteppingThroughEntries(ComboBox2))
        Edit21->setFocus();
}
