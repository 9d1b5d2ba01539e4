/*
 * Runs the register listing window for whichever design it is given: search, show in a grid,
 * print. The constructor builds it with Thai texts, and the first activation applies the language
 * and runs a first search. Button1 and Enter in Edit1 both lead to SearchRegister, which turns the
 * radio groups and the text into search parameters and puts the rows read into model_. Printing
 * and grid clicks then work from those rows without another query.
 */
#include "reports/registerlistingwindow.h"

#include "core/cglobal.h"
#include "print/documentsnapshot.h"
#include "print/reportoutput.h"
#include "reports/listingdesigns.h"
#include "reports/reportlayout.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Empty strings are kept, so an item's position in the result is its position in the design.
QStringList texts(const std::vector<const char *> &list) {
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

// The list of the screen language: English, Lao where the listing has it, else the Thai design.
QStringList pick(const std::vector<const char *> &th, const std::vector<const char *> &en,
                 const std::vector<const char *> &lo) {
    if (cglobal::Language == ScreenLanguage::English)
        return texts(en);
    if (cglobal::Language == ScreenLanguage::Lao && !lo.empty())
        return texts(lo);
    return texts(th);
}

} // namespace

RegisterListingWindow::RegisterListingWindow(const ListingDesign &design, const QString &name, QWidget *parent)
    : ReportFrame(name, parent), design_(design) {
    setWindowTitle(QString::fromUtf8(design.title[0]));

    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ค้นหาโดย"), texts(design.search[0]), this);
    RadioGroup2 =
        new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("จัด เรียงโดย"), texts(design.order[0]), this);
    // Set before the signals are connected below, so no click handler of this window runs while it
    // is being built.
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(0);
    top->addWidget(RadioGroup1);
    top->addWidget(RadioGroup2, 0, Qt::AlignTop);

    auto *search = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("ชื่อ ที่ต้องการค้นหา"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    search->addWidget(Label1);
    search->addWidget(Edit1);
    auto *commands = new QHBoxLayout;
    Button1 = AddToolButton(this, commands, QStringLiteral("Button1"), QStringLiteral("ประมวลผล"));
    SpeedButton8 = AddToolButton(this, commands, QStringLiteral("SpeedButton8"), QStringLiteral("พิมพ์"));
    SpeedButton2 = AddToolButton(this, commands, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    commands->addStretch();
    search->addLayout(commands);
    search->addStretch();
    top->addLayout(search, 1);
    page->addLayout(top);

    model_ = new ReportGridModel(this);
    model_->setColumns(texts(design.gridFields));
    model_->setTitles(texts(design.gridTitles[0]));
    // Masks go by field name, so an amount keeps its format if the columns are reordered.
    for (const char *money : design.gridMoney)
        model_->setMask(QString::fromLatin1(money), QStringLiteral("#,##0.00"));
    DBGrid2 = AddReportGrid(this, QStringLiteral("DBGrid2"), model_);
    if (design.hiddenGridColumn >= 0)
        DBGrid2->setColumnHidden(design.hiddenGridColumn, true);
    page->addWidget(DBGrid2, 1);
    FitOnScreen(this, QSize(1000, 640), QPoint(15, 5));

    setOutputCommands({SpeedButton8});
    setUpLayout();

    connect(Button1, &QPushButton::clicked, this, &RegisterListingWindow::Button1Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &RegisterListingWindow::SpeedButton8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    connect(RadioGroup1, &RadioGroup::clicked, this, &RegisterListingWindow::RadioGroup1Click);
    connect(DBGrid2, &QTableView::clicked, this, &RegisterListingWindow::DBGrid2CellClick);
    atFirstActivation([this] { FormActivate(); });
}

// The reference is to the model's own table, so the next search changes what it shows; copy it to
// keep a result.
const DataTable &RegisterListingWindow::Result() const {
    return model_->rows();
}

void RegisterListingWindow::setUpLayout() {
    SetUpColumnLayout(RLReport1, QStringLiteral("RLBand1"), QStringLiteral("RLBand5"), design_.layout);
    // A register takes names and addresses far longer than their printed columns: they print whole.
    PrintColumnsWhole(RLReport1, QStringLiteral("RLBand5"), design_.layout);
    // The captions are picked when the heading band prints, because this method runs in the
    // constructor, before the language is applied. The language in force at printing therefore
    // decides.
    RLReport1.band(QStringLiteral("RLBand1")).beforePrint = [this](ReportBand &band, const BandContext &) {
        SetColumnCaptions(band, design_.layout,
                          pick(design_.layoutCaptions[0], design_.layoutCaptions[1], design_.layoutCaptions[2]));
    };
}

// For Thai or an unknown language the constructor's texts stay. Otherwise the radio items are
// replaced and both choices go back to the first item, so a choice made earlier is lost.
void RegisterListingWindow::applyLanguage() {
    const ScreenLanguage lang = cglobal::Language;
    if (lang != ScreenLanguage::English && lang != ScreenLanguage::Lao)
        return;
    const bool en = lang == ScreenLanguage::English;
    setWindowTitle(QString::fromUtf8(en ? design_.title[1] : design_.title[2]));
    SpeedButton8->setText(QStringLiteral("&Print"));
    Button1->setText(QStringLiteral("&Process"));
    SpeedButton2->setText(QStringLiteral("&Exit"));
    RadioGroup1->setTitle(QStringLiteral(" Search By "));
    RadioGroup1->setItems(texts(en ? design_.search[1] : design_.search[2]));
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setTitle(QStringLiteral(" Order by By "));
    RadioGroup2->setItems(texts(en ? design_.order[1] : design_.order[2]));
    RadioGroup2->setItemIndex(0);
    if (en)
        Label1->setText(QStringLiteral("Search for..."));
    model_->setTitles(texts(en ? design_.gridTitles[1] : design_.gridTitles[2]));
}

// The order matters: applyLanguage resets the radio groups that SearchRegister then reads, and
// SearchRegister enables printing when it finds rows, so the disabling has to come last.
void RegisterListingWindow::FormActivate() {
    Edit1->setFocus();
    RadioGroup1->setItemIndex(0);
    applyLanguage();
    SearchRegister();
    // The first search is of empty names: the print command waits for a search of the user's.
    enableOutputs(false);
}

void RegisterListingWindow::SearchRegister() {
    if (!openDatabase())
        return;
    ListingParams p;
    p.kind = design_.kind;
    const int search = RadioGroup1->itemIndex();
    // No choice (-1) or an index past the last item counts as a search by name; the order below is
    // treated likewise.
    p.search = search >= 0 && search <= 6 ? ListingSearch(search) : ListingSearch::Name;
    const int order = RadioGroup2->itemIndex();
    p.order = order >= 0 && order <= 2 ? ListingOrder(order) : ListingOrder::Name;
    p.text = Edit1->text();
    DataTable rows;
    QString error;
    bool read = false;
    {
        // The inner block limits the wait object to the read, so it is gone before a failure
        // message appears.
        ReportWaitCursor wait;
        read = ReadRegisterListing(db(), p, &rows, &error);
    }
    // A failed search leaves nothing to print: the old result is gone, as the new one could not come.
    model_->setRows(std::move(rows));
    if (!read)
        tellReadFailure(error);
    FitReportGrid(DBGrid2, 1);
    enableOutputs(model_->rowCount() > 0);
}

void RegisterListingWindow::Button1Click() {
    SearchRegister();
    Edit1->setFocus();
}

void RegisterListingWindow::SpeedButton8Click() {
    // A snapshot of the rows in the grid is printed, so changing the radio buttons or the text
    // without a new search does not alter the print.
    RLReport1.data = snapshotOf(model_->rows());
    PreviewReport(RLReport1);
}

// Text typed for one search item does not fit another, so the box is emptied; no search starts
// here. Thai names the item in the prompt, English has one prompt for all items, and other
// languages leave the label as it is.
void RegisterListingWindow::RadioGroup1Click() {
    if (cglobal::Language == ScreenLanguage::Thai) {
        static const char *const prompts[] = {"ชื่อ ที่ต้องการค้นหา",
                                              "ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา",
                                              "รหัส ที่ต้องการค้นหา",
                                              "ส่วนหนึ่งของรหัส ที่ต้องการค้นหา",
                                              "กลุ่ม ที่ต้องการค้นหา",
                                              "ส่วนหนึ่งของจังหวัด ที่ต้องการค้นหา",
                                              "ทั้งหมด"};
        const int item = RadioGroup1->itemIndex();
        if (item >= 0 && item < 7)
            Label1->setText(QString::fromUtf8(prompts[item]));
    } else if (cglobal::Language == ScreenLanguage::English) {
        Label1->setText(QStringLiteral("Search for..."));
    }
    Edit1->clear();
    Edit1->setFocus();
}

void RegisterListingWindow::DBGrid2CellClick() {
    const int row = DBGrid2->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return;
    const int item = RadioGroup1->itemIndex();
    // Items 0 and 1 take the name, 2 and 3 the code, 4 the group and 5 the province. Item 6, all,
    // has no field and empties the box. With no choice, -1 falls to the name, as in
    // SearchRegister. The click only fills the box; the search waits for Enter or Button1.
    const char *field = item <= 1   ? design_.nameField
                        : item <= 3 ? design_.codeField
                        : item == 4 ? design_.groupField
                        : item == 5 ? design_.provinceField
                                    : nullptr;
    Edit1->setText(field ? model_->rows().text(row, QString::fromLatin1(field)) : QString());
    Edit1->setFocus();
}

// Returning true marks Enter as handled, so Edit1 does not process it as well. Other events must
// go on to ReportFrame, or its own filtering would stop working.
bool RegisterListingWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Edit1 && IsEnterKey(event)) {
        SearchRegister();
        return true;
    }
    return ReportFrame::eventFilter(watched, event);
}
