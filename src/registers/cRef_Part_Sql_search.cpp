// The product register's search page.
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

// The search list: code, name and group of every product, read in one query and shown without
// copying each value into an item of its own.
class CodeListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The model keeps the pointer and copies no rows, so the list must outlive it, and every
    // change to the list must be followed by another call here. The reset makes the view drop its
    // old row count and read everything again.
    void setRows(const QList<QStringList> *rows, const QStringList &titles) {
        beginResetModel();
        rows_ = rows;
        titles_ = titles;
        endResetModel();
    }
    // A valid parent means a cell, and cells of a flat table have no children, so it gets 0.
    // Before the first setRows there is no list and the table is empty too.
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() || !rows_ ? 0 : int(rows_->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    // Only the display text is answered; every other role gets an empty variant and so the view's
    // defaults. A row with fewer than three texts shows blanks, since value() returns an empty
    // string past the end.
    QVariant data(const QModelIndex &index, int role) const override {
        if (!rows_ || role != Qt::DisplayRole || index.row() >= rows_->size())
            return QVariant();
        return rows_->at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return titles_.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    const QList<QStringList> *rows_ = nullptr;
    QStringList titles_;
};

// Builds the page with an empty list: rows first arrive when RadioGroup1Click runs.
void TRef_Part_Sql::buildSearchPage() {
    Tab_find = new QWidget(tabsheet1);
    Tab_find->setObjectName(QStringLiteral("Tab_find"));
    auto *page = new QVBoxLayout(Tab_find);
    auto *top = new QHBoxLayout;
    Label10 = makeLabel(Tab_find, "Label10", QStringLiteral("ค้นหา"));
    Edit5 = new QLineEdit(Tab_find);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaxLength(40);
    Edit5->installEventFilter(this);
    top->addWidget(Label10);
    top->addWidget(Edit5);
    page->addLayout(top);
    RadioGroup1 = new QGroupBox(Tab_find);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *orders = new QHBoxLayout(RadioGroup1);
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    const char *items[] = {"รหัส", "ชื่อ", "กลุ่ม"};
    // The number i does double duty: as button id it is the order passed to RadioGroup1Click, and
    // in the object name it lets that method find the button again. The second button, for the
    // name, is RadioGroup1_1 and sends 1.
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(items[i]), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        orders->addWidget(r);
        group->addButton(r, i);
    }
    page->addWidget(RadioGroup1);
    DBGrid4 = new QTableView(Tab_find);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    SetUpRowList(DBGrid4);
    // Rows of one height let the view place 50,000 rows without measuring each.
    DBGrid4->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid4->verticalHeader()->hide();
    DBGrid4->installEventFilter(this);
    listModel_ = new CodeListModel(this);
    DBGrid4->setModel(listModel_);
    page->addWidget(DBGrid4);
    Button12 = new QPushButton(QStringLiteral("กลับ"), Tab_find);
    Button12->setObjectName(QStringLiteral("Button12"));
    page->addWidget(Button12);
    tabsheet1->addTab(Tab_find, QStringLiteral("Tab_find"));

    connect(group, &QButtonGroup::idClicked, this, &TRef_Part_Sql::RadioGroup1Click);
    connect(Button12, &QPushButton::clicked, this, &TRef_Part_Sql::Button12Click);
    // Runs at each change of the text, including a change made by code. The search relies on list_
    // being sorted by searchOrder_, and a negative row, meaning no match, leaves the selection
    // where it was.
    connect(Edit5, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int row = FindPrefix(list_, searchOrder_, text);
        if (row >= 0)
            DBGrid4->selectRow(row);
    });
}

// Reads the list again in the chosen order and starts a new search in it. searchOrder_ and list_
// change together, because the prefix search uses both.
void TRef_Part_Sql::RadioGroup1Click(int order) {
    searchOrder_ = order;
    list_ = controller_->searchList(order);
    QStringList titles;
    // The column headings are taken from the radio buttons, so they follow whatever captions the
    // buttons carry at this moment.
    for (int i = 0; i < 3; ++i)
        titles << findChild<QRadioButton *>(QStringLiteral("RadioGroup1_%1").arg(i))->text();
    listModel_->setRows(&list_, titles);
    FitListColumns(DBGrid4, 1);
    if (!list_.isEmpty())
        DBGrid4->selectRow(0);
    // Clearing a box that held text emits textChanged, so the prefix search runs once more with an
    // empty text. It must therefore come after the new list is in place.
    Edit5->clear();
    Edit5->setFocus();
}

// Leaves the search page and takes the chosen product along. The controller moves before
// ShowProductRecord, which would otherwise show the record from before the search.
void TRef_Part_Sql::Button12Click() {
    tabsheet1->setCurrentWidget(Spare);
    SpeedButton11->setEnabled(false);
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton7})
        b->setEnabled(true);
    // Without a current row this is -1 and the controller stays where it was. The model neither
    // sorts nor filters by itself, so a view row is also the index into list_, whose first text is
    // the code.
    const int row = DBGrid4->currentIndex().row();
    if (row >= 0 && row < list_.size())
        controller_->locate(list_.at(row).value(0));
    ShowProductRecord();
}
