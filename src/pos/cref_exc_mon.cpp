/*
 * Lets the user correct the name and rate of stored exchange rates, one row at a time. EditState
 * holds one of two states: browsing, where the grid chooses the row and the boxes follow it, and
 * editing, where the grid is locked and the boxes take input. openRates() fills Rates and the grid
 * from the same read, so one row number serves both. A save or a cancel reads the rows again and
 * goes back to browsing, while a refused save stays in editing.
 */
#include "pos/cref_exc_mon.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/money.h"
#include "core/prompter.h"
#include "pos/textlistmodel.h"
#include "ui/commonwidgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace cglobal;

Tref_exc_mon::Tref_exc_mon(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("ref_exc_mon"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    // Captions, rates and the browsing state wait for the first show or activation; until then the
    // window has only the Thai texts of buildLayout().
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
}

Tref_exc_mon::~Tref_exc_mon() = default;

Tref_exc_mon *Tref_exc_mon::Open(QWidget *parent) {
    return OpenNewWindow(forms::ref_exc_mon, parent);
}

void Tref_exc_mon::buildLayout() {
    resize(560, 380);
    setWindowTitle(QStringLiteral("  อัตราแลกเปลื่ยนเงิน  "));
    auto *top = new QVBoxLayout(this);
    auto *toolBar = new QWidget(this);
    auto *tools = new FlowLayout(toolBar);
    SpeedButton3 = AddToolButton(toolBar, tools, QStringLiteral("SpeedButton3"), QStringLiteral("แ&ก้ไข "));
    SpeedButton6 = AddToolButton(toolBar, tools, QStringLiteral("SpeedButton6"), QStringLiteral("&ยกเลิก"));
    SpeedButton8 = AddToolButton(toolBar, tools, QStringLiteral("SpeedButton8"), QStringLiteral("บัน&ทึก"));
    SpeedButton2 = AddToolButton(toolBar, tools, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    SpeedButton11 = AddToolButton(toolBar, tools, QStringLiteral("SpeedButton11"), QStringLiteral("Refresh"));
    SpeedButton11->setVisible(false);
    Image3 = AddHelpPicture(toolBar, tools);
    top->addWidget(toolBar);

    Table1 = new TextListModel({QStringLiteral("สกุลเงิน"), QStringLiteral("อัตราแลกเปลี่ยน")}, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Table1);
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 0);
    top->addWidget(DBGrid1, 1);

    auto *boxes = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("เงินประเทศ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(QStringLiteral("อัตราแลกเปลี่ยน"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Edit1, 0, 1);
    boxes->addWidget(Label2, 1, 0);
    boxes->addWidget(Edit2, 1, 1);
    top->addLayout(boxes);

    // After a save or a cancel the next rate is edited.
    SetNextWork(this, {SpeedButton3});
    SetCancelWork(this, SpeedButton6);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tref_exc_mon::SpeedButton3Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Tref_exc_mon::SpeedButton8Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tref_exc_mon::SpeedButton6Click);
    connect(SpeedButton11, &QPushButton::clicked, this, [this] { openRates(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // Connected after setModel(), because a view gets a new selection model with each model, and a
    // connection to the former one would stay silent.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { DataSource1DataChange(); });
}

void Tref_exc_mon::FormActivate() {
    ShowHelpPicture(Image3);
    applyCaptions();
    openRates();
    browse();
}

// Thai returns early because buildLayout() has already written its texts; the button texts at the
// end are shared by English and Lao.
void Tref_exc_mon::applyCaptions() {
    if (Language == ScreenLanguage::English) {
        setWindowTitle(QStringLiteral(" Exchance Money "));
        Table1->setCaptions({QStringLiteral("Contry"), QStringLiteral("Exchence")});
    } else if (Language == ScreenLanguage::Lao) {
        setWindowTitle(QStringLiteral("ອັດຕາແລກປ່ຽນເງິນ"));
        Table1->setCaptions({QStringLiteral("ສະກຸນເງິນ"), QStringLiteral("ອັດຕາແລກປ່ຽນ")});
        Label1->setText(QStringLiteral("ປະເທດ"));
        Label2->setText(QStringLiteral("ອັດຕາແລກປ່ຽນ"));
    } else {
        return;
    }
    SpeedButton3->setText(QStringLiteral("&Edit"));
    SpeedButton6->setText(QStringLiteral("&Cancel"));
    SpeedButton8->setText(QStringLiteral("&Post"));
    SpeedButton2->setText(QStringLiteral("E&xit"));
}

// Reloads the list and keeps the user's place in it. If the connection or the read fails, the rows
// read earlier stay in Rates and in the grid.
void Tref_exc_mon::openRates() {
    // Taken before the model is refilled. No current row gives -1, which becomes 0; if row 4 was
    // current and three rows come back, min(4, 2) selects row 2, the last one.
    const int row = qMax(0, currentRow());
    if (!Database1.ensure())
        return;
    QString error;
    std::optional<std::vector<ExchangeRateRow>> rates = ReadExchangeRates(Database1.db(), &error);
    if (!rates) {
        prompter().warning(ReadFailedMessage(error));
        return;
    }
    // Rates is replaced before the grid, because a change of current row runs
    // DataSource1DataChange(), which reads Rates by row number.
    Rates = std::move(*rates);
    std::vector<QStringList> texts;
    texts.reserve(Rates.size());
    for (const ExchangeRateRow &r : Rates)
        texts.push_back({r.name, FormatMask(r.rate, QStringLiteral("#,##0.00"))});
    Table1->setRows(std::move(texts));
    if (!Rates.empty())
        DBGrid1->setCurrentIndex(Table1->index(qMin(row, int(Rates.size()) - 1), 0));
    // Called directly too, since the selection signal is silent when the current row does not
    // change; with an empty list this call clears the boxes.
    DataSource1DataChange();
}

int Tref_exc_mon::currentRow() const {
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Tref_exc_mon::DataSource1DataChange() {
    const int row = currentRow();
    if (row < 0 || row >= int(Rates.size())) {
        Edit1->clear();
        Edit2->clear();
        return;
    }
    Edit1->setText(Rates[row].name);
    // The box takes rateText and not the grid's text, which the mask has rounded to two decimals
    // and grouped: 1234.567 shows there as 1,234.57.
    Edit2->setText(Rates[row].rateText);
}

void Tref_exc_mon::browse() {
    EditState = QStringLiteral("normal");
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    DBGrid1->setEnabled(true);
    SpeedButton3->setEnabled(true);
    SpeedButton2->setEnabled(true);
    SpeedButton11->setEnabled(true);
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
}

void Tref_exc_mon::SpeedButton3Click() {
    const int row = currentRow();
    if (row < 0)
        return;
    Edit1->setFocus();
    EditState = QStringLiteral("edit");
    Edit1->setReadOnly(false);
    Edit2->setReadOnly(false);
    // The row being edited stays the one the boxes show.
    DBGrid1->setEnabled(false);
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
    SpeedButton3->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton11->setEnabled(false);
    // The save finds the row by this type. It is taken when editing starts, and the name cannot
    // serve instead because the user may change it.
    EditType = Rates[row].type;
}

void Tref_exc_mon::SpeedButton8Click() {
    // The slot is public and can be called without the button, so the state is tested here as
    // well.
    if (EditState != QLatin1String("edit"))
        return;
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        prompter().info(RateRuleMessage(Language, RateRule::Incomplete));
        return;
    }
    if (!Database1.ensure())
        return;
    const RateSaveOutcome outcome = SaveExchangeRate(Database1.db(), EditType, Edit1->text(), Edit2->text(), Language);
    if (!outcome.saved) {
        // Still editing: what was typed stays for the user to mend.
        prompter().warning(outcome.message);
        return;
    }
    // Reading back shows the rate as it was stored, which may differ from the text typed.
    openRates();
    browse();
    FocusNextWork(this);
}

void Tref_exc_mon::SpeedButton6Click() {
    browse();
    // The fresh read puts the stored name and rate back over whatever was typed.
    openRates();
    FocusNextWork(this);
}

void Tref_exc_mon::closeEvent(QCloseEvent *e) {
    Database1.close();
    e->accept();
}
