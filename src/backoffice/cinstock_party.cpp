// The goods-receipt window's supplier find page and help page.
#include "backoffice/cinstock.h"

#include "backoffice/engine/documentlists.h"
#include "backoffice/engine/receiptbrowse.h"
#include "core/cglobal.h"
#include "core/creditterms.h"
#include "core/prompter.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"
#include "ui/windowsupport.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace backoffice;
using namespace cglobal;

void Tinstock::buildFindPage() {
    auto *v = new QVBoxLayout(fine_cust_mobile);
    list_cust = new QStandardItemModel(0, 2, this);
    list_cust->setObjectName(QStringLiteral("list_cust"));
    list_cust->setHorizontalHeaderLabels({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid1 = new QTableView(fine_cust_mobile);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(list_cust);
    SetUpRowList(DBGrid1);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("ค้นหาโดย"),
                                 {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, fine_cust_mobile);
    RadioGroup2->setItemIndex(1);
    auto *label43 = new QLabel(QStringLiteral("ข้อมูลการค้นหา"), fine_cust_mobile);
    label43->setObjectName(QStringLiteral("Label43"));
    Edit26 = new QLineEdit(fine_cust_mobile);
    Edit26->setObjectName(QStringLiteral("Edit26"));
    Button7 = new QPushButton(QStringLiteral("ใช้ข้อมูลนี้"), fine_cust_mobile);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button3 = new QPushButton(QStringLiteral("ยกเลิก"), fine_cust_mobile);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto *row = new QHBoxLayout;
    row->addWidget(RadioGroup2);
    row->addWidget(label43);
    row->addWidget(Edit26, 1);
    row->addWidget(Button7);
    row->addWidget(Button3);
    v->addLayout(row);
    v->addWidget(DBGrid1, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit26, DBGrid1})
        w->installEventFilter(this);
    connect(Button7, &QPushButton::clicked, this, &Tinstock::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &Tinstock::Button3Click);
    connect(RadioGroup2, &RadioGroup::clicked, this, [this] {
        Edit26->clear();
        Edit26->setFocus();
    });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &index) {
        Edit26->setText(list_cust->index(index.row(), RadioGroup2->itemIndex() == 0 ? 0 : 1).data().toString());
    });
}

void Tinstock::buildHelpPage() {
    auto *v = new QVBoxLayout(help_inv);
    HelpPicture = new QLabel(help_inv);
    HelpPicture->setObjectName(QStringLiteral("HelpPicture"));
    HelpPicture->setAlignment(Qt::AlignCenter);
    HelpPicture->setScaledContents(false);
    // A picture larger than the page is shown cut rather than making the window grow.
    HelpPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Button4 = new QPushButton(QStringLiteral("กลับหน้าหลัก"), help_inv);
    Button4->setObjectName(QStringLiteral("Button4"));
    v->addWidget(HelpPicture, 1);
    v->addWidget(Button4, 0, Qt::AlignLeft);
    connect(Button4, &QPushButton::clicked, this, &Tinstock::Button4Click);
    Image1->installEventFilter(this);
}

void Tinstock::fillSupplierList() {
    list_cust->removeRows(0, list_cust->rowCount());
    if (!connection_.ensure())
        return;
    for (const auto &[code, name] : PartyCodesAndNames(connection_.db(), Tag))
        list_cust->appendRow({new QStandardItem(code), new QStandardItem(name)});
}

void Tinstock::openFindPage() {
    fillSupplierList();
    Panel2->hide();
    PageControl1->setCurrentWidget(fine_cust_mobile);
    RadioGroup2->setItemIndex(1);
    Edit26->setFocus();
}

void Tinstock::findPageEnter(QObject *watched) {
    if (watched == DBGrid1)
        return Button7->setFocus();
    const int column = RadioGroup2->itemIndex() == 0 ? 0 : 1;
    const QString text = Edit26->text().trimmed();
    int row = DBGrid1->currentIndex().row();
    for (int r = 0; r < list_cust->rowCount(); ++r) {
        const QString value = list_cust->item(r, column)->text();
        if (column == 0 ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text)) {
            row = r;
            break;
        }
    }
    if (row >= 0 && row < list_cust->rowCount()) {
        DBGrid1->selectRow(row);
        Edit26->setText(list_cust->item(row, column)->text());
    }
    Button7->setFocus();
}

void Tinstock::Button7Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
    if (!connection_.ensure())
        return;
    // The supplier is read again from what the box holds, by code or by the whole name.
    const QString text = Edit26->text();
    const PartyRead read = RadioGroup2->itemIndex() == 0 ? FindPartyByCode(connection_.db(), Tag, text)
                                                         : FindSupplierByName(connection_.db(), Tag, text);
    if (!read.found) {
        const QString why = read.ok ? SupplierNotFoundMessage(Language) : DocumentLockedMessage();
        if (!why.isEmpty())
            prompter().warning(why);
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    useSupplier(read.party);
    DBEdit3->clear();
}

void Tinstock::Button3Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
    Edit2->setFocus();
}

void Tinstock::Image1Click() {
    ShowPicture(HelpPicture, QStringLiteral("pict_help.jpg"));
    Panel2->hide();
    PageControl1->setCurrentWidget(help_inv);
}

void Tinstock::Button4Click() {
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
}
