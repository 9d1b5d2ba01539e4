/*
 * Lets the user choose a product set, look at its lines and put them into the sales document of
 * the owning window. The constructor fills the code list, and each change of code reloads the grid
 * through OpenSetLines(). Button2Click() hands the set code with the owner's document number and
 * amounts to InsertProductSet(), then has the owner show the document again. The dialog uses its
 * own connection but depends on the owner for the document, so the owner must outlive it.
 */
#include "backoffice/cfsuit.h"

#include "backoffice/cmobile.h"
#include "backoffice/engine/productset.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "ui/commonwidgets.h"
#include "ui/linegridview.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace backoffice;

Tfsuit::Tfsuit(Tmobile *owner) : QDialog(owner), owner_(owner) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("fsuit"));
    setWindowTitle(QStringLiteral("รายการสินค้าที่จัดเป็นชุด"));
    // accept() and reject() also free the dialog through this attribute, so it has to be created
    // with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("รหัสสินค้าที่จัดเป็นชุด"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    row->addWidget(ComboBox1, 1);
    auto button = [this, row](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    Button1 = button("Button1", "ค้นหา");
    Button1->hide();
    Button1->setEnabled(false);
    Button2 = button("Button2", "กลับ -ใช้รายการยานี้");
    Button3 = button("Button3", "กลับ / ยกเลิก");
    v->addLayout(row);
    Query1 = new QStandardItemModel(0, 5, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setHorizontalHeaderLabels({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"),
                                       QStringLiteral("ราคาต่อหน่วย"), QStringLiteral("จำนวน"),
                                       QStringLiteral("หน่วยนับ")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query1);
    SetUpRowList(DBGrid1);
    // The set's lines, like a document's: every column in view, a long name wraps.
    KeepColumnsFitted(DBGrid1, 1, -1, LongText::Wraps);
    KeepCurrentLineInView(DBGrid1);
    v->addWidget(DBGrid1, 1);
    connect(Button2, &QPushButton::clicked, this, &Tfsuit::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // A failed ensure() has already warned; the dialog then opens with an empty code list.
    if (connection_.ensure())
        ComboBox1->addItems(ProductSetCodes(connection_.db()).value_or(QStringList{}));
    // Connected only after the list is filled, because adding the first items would already emit
    // the signal. The direct call below loads the lines of the first set once.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &Tfsuit::OpenSetLines);
    OpenSetLines();
}

void Tfsuit::OpenSetLines() {
    // Cleared before the checks, so a failed connection or an empty code leaves an empty grid and
    // not the lines of the set chosen before.
    Query1->removeRows(0, Query1->rowCount());
    // open() and not ensure(): changing the code brings up no connection message.
    if (!connection_.open() || ComboBox1->currentText().isEmpty())
        return;
    for (const DocumentLine &l :
         ProductSetLines(connection_.db(), ComboBox1->currentText()).value_or(std::vector<DocumentLine>{})) {
        auto *unit = new QStandardItem(l.proUnit);
        unit->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // These cells are for display; Button2Click() passes on the set code, not their contents.
        Query1->appendRow({new QStandardItem(l.proNo), new QStandardItem(l.proName),
                           new QStandardItem(FormatMask(l.unitPrice, QStringLiteral("#,##0.00"))),
                           new QStandardItem(l.proQty.toString()), unit});
    }
}

void Tfsuit::Button2Click() {
    // Needs a document number in the owner's header and a chosen set. Without either, the click
    // does nothing and the dialog stays open.
    if (!connection_.ensure() || ComboBox1->currentText().isEmpty() || owner_->header().invNo.isEmpty())
        return;
    // Read once for both fields, so the date and time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    SetInsertion in;
    in.number = owner_->header().invNo;
    in.setNo = ComboBox1->currentText();
    in.officeNo = cglobal::OfficeNo;
    in.custNo = cglobal::PickedCustNo;
    in.date = DateToThaiText(now.date());
    in.time = now.time().toString(QStringLiteral("HH:mm:ss"));
    // Both amounts come from the owner's boxes as they read now, typed changes included. A text
    // that does not parse counts as Money().
    in.billDiscount = Money::parse(owner_->Edit8->text().trimmed()).value_or(Money());
    in.deposit = Money::parse(owner_->Edit16->text().trimmed()).value_or(Money());
    const QString typeVat = owner_->typeVat();
    const LineWriteResult r = InsertProductSet(connection_.db(), SalesDocumentRules(owner_->mode(), typeVat), in);
    // Any status but Written leaves the dialog open, so the user can try again or choose another
    // set. A result without a message is reported as a locked document.
    if (r.status != LineWriteStatus::Written) {
        prompter().warning(r.message.isEmpty() ? DocumentLockedMessage() : r.message);
        return;
    }
    owner_->ShowDocument(in.number);
    accept();
}
