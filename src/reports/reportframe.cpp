/*
 * Gives report windows their shared steps and feeds their grids from a listing that may be far
 * larger than memory should hold. A window passes a listing to the grid model, whose cells go from
 * data through rowAt to page, which reads a block of rows and keeps the recent ones. A read that
 * goes wrong comes back as a queued signal, which AddReportGrid ties to the frame, and the frame
 * warns the user or runs the report again. CSV export does not use the grid's pages but pulls rows
 * from a table or listing by itself. Captions and messages follow cglobal::Language at the moment
 * they are made.
 */
#include "reports/reportframe.h"

#include "core/cglobal.h"
#include "core/csv.h"
#include "core/prompter.h"
#include "print/documentsnapshot.h"
#include "reports/engine/linereportsupport.h"
#include "ui/commonwidgets.h"
#include "ui/gridcolumns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

ReportFrame::ReportFrame(const QString &name, QWidget *parent) : QWidget(parent, Qt::Window), Database1(this) {
    SetUpKeys(this);
    setObjectName(name);
    // Closing destroys the window, so it has to be created with new, and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
}

ReportFrame::~ReportFrame() = default;

void ReportFrame::atFirstActivation(std::function<void()> run) {
    AtFirstShowOrActivation(this, std::move(run));
}

bool ReportFrame::openDatabase() {
    return Database1.ensure();
}

QComboBox *ReportFrame::addOfficeCombo(const QString &name) {
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Text typed by the user stays in the edit box and is never added to the list of offices.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(10);
    return combo;
}

// The all-offices entry goes in before the database is touched, so a failed open or read still
// leaves a combo with one valid choice. The clear at the start lets the list be filled again
// without doubled entries.
void ReportFrame::fillOffices(QComboBox *combo, const QString &headerTable) {
    combo->clear();
    combo->addItem(AllOfficesText(cglobal::Language));
    QStringList offices;
    QString error;
    if (openDatabase()) {
        if (ReadReportOffices(db(), headerTable, &offices, &error))
            combo->addItems(offices);
        else
            tellReadFailure(error);
    }
    combo->setCurrentIndex(0);
}

// The filter is one global shared by the windows, so the last caller decides what it holds. A
// window that needs its own choice later should keep the returned text.
QString ReportFrame::takeOfficeFilter(const QComboBox *combo) {
    cglobal::OfficeFilter = OfficeFilterText(combo->currentText());
    return cglobal::OfficeFilter;
}

QLineEdit *ReportFrame::addTypedDate(const QString &name) {
    auto *box = new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), this);
    box->setObjectName(name);
    // Ten signs is the exact length of dd/MM/yyyy. The limit does not make the text a date, so
    // whoever reads the box still has to parse it.
    box->setMaxLength(10);
    return box;
}

QDateEdit *ReportFrame::addDatePicker(const QString &name) {
    auto *picker = new QDateEdit(QDate::currentDate(), this);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QString ReportFrame::pickerText(const QDateEdit *picker) {
    return picker->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Replaces the earlier list and does not take ownership: the buttons must live as long as
// enableOutputs may be called. Before this call enableOutputs has nothing to switch.
void ReportFrame::setOutputCommands(const QList<QAbstractButton *> &commands) {
    outputs_ = commands;
}

void ReportFrame::enableOutputs(bool rowsFound) {
    for (QAbstractButton *b : outputs_)
        b->setEnabled(rowsFound);
}

void ReportFrame::setRunAgain(std::function<void()> run) {
    runAgain_ = std::move(run);
}

// Without a run-again function the old listing stays in the grid and the user is only warned. With
// one, the message comes after the new listing is in place, so what it says is already true on
// screen.
void ReportFrame::listingChanged() {
    if (!runAgain_) {
        prompter().warning(ListingChangedText(cglobal::Language));
        return;
    }
    // The grid shows what the file holds now, with the totals of it; then the user is told why it moved.
    runAgain_();
    prompter().info(ListingReadAgainText(cglobal::Language));
}

void ReportFrame::tellReadFailure(const QString &reason) {
    prompter().warning(ReportReadFailureText(cglobal::Language, reason));
}

// The writer pulls rows through the lambda until it answers false. An empty table answers false at
// the first call.
bool ReportFrame::exportRows(const QString &fileName, const DataTable &rows) {
    int next = 0;
    return ExportDataSetToFile(cglobal::AppFolder + QStringLiteral("CSV/") + fileName, rows.fields,
                               [&rows, &next](QVariantList &row) {
                                   if (next >= rows.rowCount())
                                       return false;
                                   row = rows.rows.at(next++);
                                   return true;
                               });
}

namespace {

// A listing handed out a row at a time and read a run at a time: runs as long as a print's, so few
// statements and a bounded share of memory.
class RunReader {
public:
    explicit RunReader(const ReportListing &listing) : listing_(listing), total_(listing.rowCount()) {}

    // Hands out one row and reads the next run only when the current one is used up. With 4500
    // rows, full runs are read at 0 and 2000, the last 500 at 4000, and then first_ equals total_
    // and the answer is End.
    CsvNext next(QVariantList &row) {
        if (next_ >= run_.rowCount()) {
            if (first_ >= total_)
                return CsvNext::End;
            if (!listing_.readRows(first_, kRun, &run_, &error_)) {
                // Remembered apart from the returned value, so that exportRows can tell a failed
                // read from a file that could not be written.
                failed_ = true;
                return CsvNext::Failed;
            }
            // A listing that ends before its count (lines deleted meanwhile) ends there.
            if (run_.isEmpty())
                return CsvNext::End;
            // Moves on by the rows received, not by kRun, so a short run leaves no gap before the
            // next one.
            first_ += run_.rowCount();
            next_ = 0;
        }
        // The row is moved out, not copied, since each is handed out once.
        row = std::move(run_.rows[next_++]);
        return CsvNext::Row;
    }
    bool failed() const { return failed_; }
    const QString &error() const { return error_; }

private:
    static constexpr int kRun = 2000;
    const ReportListing &listing_;
    const int total_;
    DataTable run_;
    int first_ = 0, next_ = 0;
    bool failed_ = false;
    QString error_;
};

} // namespace

bool ReportFrame::exportRows(const QString &fileName, const ReportListing &listing) {
    RunReader reader(listing);
    const bool written = ExportDataSetToFile(cglobal::AppFolder + QStringLiteral("CSV/") + fileName, listing.fields(),
                                             [&reader](QVariantList &row) { return reader.next(row); });
    // Only a failed read is told here; the message about the file itself is the writer's.
    if (reader.failed())
        tellReadFailure(reader.error());
    return written;
}

DocumentSnapshot ReportFrame::snapshotOf(const DataTable &rows) {
    DocumentSnapshot data;
    data.lines.reserve(rows.rowCount());
    for (const QVariantList &row : rows.rows) {
        SnapshotRecord r;
        // value(c) gives an invalid variant where a row is shorter than the field list, so every
        // line still carries all the field names.
        for (int c = 0; c < rows.fields.size(); ++c)
            r.setValue(rows.fields.at(c), row.value(c));
        data.lines << r;
    }
    return data;
}

void ReportFrame::closeEvent(QCloseEvent *event) {
    Database1.close();
    event->accept();
}

ReportGridModel::ReportGridModel(QObject *parent) : QAbstractTableModel(parent) {
    // Puts an empty held listing in place at once, so the other methods can use listing_ without
    // testing it for null.
    setListing(nullptr);
}

// The map is rebuilt inside the reset, keeping fields_ and map_ the same length, as data relies
// on. Columns and listing may be set in either order, because both calls map again.
void ReportGridModel::setColumns(const QStringList &fields) {
    beginResetModel();
    fields_ = fields;
    mapColumns();
    endResetModel();
}

void ReportGridModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // With no columns the last section would be -1, so nothing is announced.
    if (!fields_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(fields_.size()) - 1);
}

// Emits no change, so a mask set while cells are on screen shows only when they are next painted.
void ReportGridModel::setMask(const QString &field, const QString &mask) {
    masks_.insert(field.toLower(), mask);
}

void ReportGridModel::setListing(ReportListingPtr listing) {
    beginResetModel();
    listing_ = listing ? std::move(listing) : std::make_shared<HeldListing>(DataTable());
    // A plain pointer into listing_, which keeps the object alive; the two must change together.
    held_ = dynamic_cast<const HeldListing *>(listing_.get());
    // The count is taken once: the view must never see it change without a reset.
    rowCount_ = qMax(0, listing_->rowCount());
    // Holds the names without rows, just to look a column up.
    listingFields_ = DataTable();
    listingFields_.fields = listing_->fields();
    // Pages are known only by number, so those of the old listing would pass for rows of the new
    // one. Clearing failureTold_ lets the new listing report its own trouble.
    pages_.clear();
    failureTold_ = false;
    mapColumns();
    endResetModel();
}

void ReportGridModel::setRows(DataTable rows) {
    setListing(std::make_shared<HeldListing>(std::move(rows)));
}

// The reference is good only until the next listing is set.
const DataTable &ReportGridModel::rows() const {
    static const DataTable none;
    return held_ ? held_->rows() : none;
}

// Resolves the names once, so painting a cell needs no search by name. Call it after any change of
// fields_ or listingFields_.
void ReportGridModel::mapColumns() {
    map_.clear();
    for (const QString &f : fields_)
        map_ << listingFields_.column(f);
}

// The pointer is for immediate use: reading another page may drop the one it points into.
const QVariantList *ReportGridModel::rowAt(int row) const {
    if (row < 0 || row >= rowCount_)
        return nullptr;
    if (held_)
        return row < held_->rows().rowCount() ? &held_->rows().rows.at(row) : nullptr;
    // Row 450 stands on page 2, at place 450 - 2 * 200 = 50. A page that failed or came back short
    // has no such place and gives null.
    const Page &p = page(row / PageRows);
    const int at = row - p.number * PageRows;
    return at < p.rows.rowCount() ? &p.rows.rows.at(at) : nullptr;
}

// Keeps the pages in order of last use: a hit moves to the front, a miss is read and put there,
// and the tail is dropped. At most 8 pages of 200 rows, 1600 rows, stay in memory. The reference
// holds until the next call.
const ReportGridModel::Page &ReportGridModel::page(int number) const {
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        if (pages_.at(i).number == number) {
            if (i > 0)
                pages_.move(i, 0);
            return pages_.first();
        }
    }
    Page read;
    read.number = number;
    QString error;
    // A failed page is kept, empty, like any other: asking again for every cell painted would wait on the
    // database once per cell.
    if (!listing_->readRows(number * PageRows, PageRows, &read.rows, &error)) {
        // Drops whatever a failed read may have left, so no part of a page is shown as if it were
        // whole.
        read.rows = DataTable();
        if (listing_->linesGone())
            tellChanged();
        else
            tellFailure(error);
    }
    pages_.prepend(std::move(read));
    while (pages_.size() > KeptPages)
        pages_.removeLast();
    return pages_.first();
}

void ReportGridModel::tellChanged() const {
    if (failureTold_)
        return;
    // Set before the signal is queued, so further pages met in the same painting do not queue it
    // again. tellFailure shares the flag: one listing sends one of the two signals, once.
    failureTold_ = true;
    // Never from inside the painting that met the change: the listing is replaced right after it.
    auto *self = const_cast<ReportGridModel *>(this);
    // The model is the call's context, so Qt drops the queued call if the model is destroyed
    // first.
    QMetaObject::invokeMethod(
        self, [self] { emit self->listingChanged(); }, Qt::QueuedConnection);
}

void ReportGridModel::tellFailure(const QString &reason) const {
    if (failureTold_)
        return;
    failureTold_ = true;
    // A message box opened while the view paints would paint the view again from inside its painting.
    auto *self = const_cast<ReportGridModel *>(this);
    // The reason is captured by value, because the string it refers to in page is gone when the
    // queued call runs.
    QMetaObject::invokeMethod(
        self, [self, reason] { emit self->readFailed(reason); }, Qt::QueuedConnection);
}

// Looks in the listing's fields, not the grid's columns, so a field that is not displayed can be
// read too. An unknown field is answered without reading a page.
QVariant ReportGridModel::value(int row, const QString &field) const {
    const int c = listingFields_.column(field);
    const QVariantList *values = c >= 0 ? rowAt(row) : nullptr;
    return values ? values->value(c) : QVariant();
}

int ReportGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int ReportGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_ || index.column() >= map_.size())
        return QVariant();
    const QString mask = masks_.value(fields_.at(index.column()).toLower());
    // Alignment depends on the mask alone and is answered before rowAt, so asking for it never
    // causes a read.
    if (role == Qt::TextAlignmentRole)
        return mask.isEmpty() ? QVariant() : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const int c = map_.at(index.column());
    const QVariantList *values = c >= 0 ? rowAt(index.row()) : nullptr;
    const QVariant value = values ? values->value(c) : QVariant();
    // The edit role gives the raw value, without the mask.
    if (role == Qt::EditRole)
        return value;
    return shownText(index.column(), value);
}

// A null skips the mask. The header's widest texts pass through here too, so widths are measured
// on the text the cells show.
QString ReportGridModel::shownText(int column, const QVariant &value) const {
    const QString mask = masks_.value(fields_.value(column).toLower());
    if (!mask.isEmpty() && !value.isNull())
        return FormatMask(Money::fromVariant(value), mask);
    return value.toString();
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == MayWrapRole) {
        // The pass keeps the widest of every column but the names: those are the texts that wrap. A column
        // of amounts (by its mask) never does.
        const ListingWidest *widest = listing_->widest();
        const QString field = fields_.value(section);
        if (!widest || field.isEmpty())
            return QVariant();
        return !widest->holds(field) && masks_.value(field.toLower()).isEmpty();
    }
    if (orientation == Qt::Horizontal && role == WidestTextsRole) {
        const ListingWidest *widest = listing_->widest();
        const QString field = fields_.value(section);
        if (!widest || field.isEmpty() || !widest->holds(field))
            return QVariant();
        QStringList texts = widest->widestTexts(field);
        for (const Money m : widest->widestNumbers(field))
            texts << shownText(section, MoneyValue(m));
        return texts;
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles go by position; a column beyond the end of the list shows its field name.
    if (section < titles_.size())
        return titles_.at(section);
    return fields_.value(section);
}

QTableView *AddReportGrid(QWidget *parent, const QString &name, ReportGridModel *model) {
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // The view does not own its model, so the model needs an owner of its own.
    grid->setModel(model);
    // A listing's columns of amounts are as wide as the amounts: their titles go over more lines.
    UseWrappingTitles(grid);
    // A listing's rows are set one line tall at once, however many; each page then takes its own heights.
    UseListingRows(grid);
    SetUpRowList(grid);
    auto *frame = qobject_cast<ReportFrame *>(parent);
    // The grid is the context of both connections, so they end with it. When the parent is not a
    // ReportFrame, frame is null and the user is warned directly, with no run again.
    QObject::connect(model, &ReportGridModel::readFailed, grid, [frame](const QString &reason) {
        if (frame)
            frame->tellReadFailure(reason);
        else
            prompter().warning(ReportReadFailureText(cglobal::Language, reason));
    });
    QObject::connect(model, &ReportGridModel::listingChanged, grid, [frame] {
        if (frame)
            frame->listingChanged();
        else
            prompter().warning(ListingChangedText(cglobal::Language));
    });
    return grid;
}

// Measures what the model holds at this moment, so call it after the listing, titles and masks are
// set. Only a listing read by pages gets the limit of 200 rows.
void FitReportGrid(QTableView *grid, int stretchColumn) {
    const auto *model = qobject_cast<const ReportGridModel *>(grid->model());
    // A listing read by pages is measured on its first page, and on the widest values its pass kept of the
    // whole listing: an amount or a code further down is never cut.
    FitListColumns(grid, stretchColumn, model && !model->heldWhole() ? ReportGridModel::PageRows : -1,
                   LongText::WrapsWhereAllFit);
}

// Override cursors stack in Qt and each object removes one, so nested waits end correctly. It must
// be a named local: a temporary would restore the cursor at once.
ReportWaitCursor::ReportWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ReportWaitCursor::~ReportWaitCursor() {
    QApplication::restoreOverrideCursor();
}

QString ReportCaption(const char *thai, const char *english, const char *lao) {
    if (cglobal::Language == ScreenLanguage::English)
        return QString::fromUtf8(english);
    if (cglobal::Language == ScreenLanguage::Lao && lao)
        return QString::fromUtf8(lao);
    return QString::fromUtf8(thai);
}

QStringList ReportCaptions(std::initializer_list<const char *> thai, std::initializer_list<const char *> english,
                           std::initializer_list<const char *> lao) {
    // Assigning an initializer_list copies no texts, only a view of the caller's array, which
    // lives until the call ends. An empty Lao list falls back to Thai as a whole, never caption by
    // caption.
    std::initializer_list<const char *> chosen = thai;
    if (cglobal::Language == ScreenLanguage::English)
        chosen = english;
    else if (cglobal::Language == ScreenLanguage::Lao && lao.size() > 0)
        chosen = lao;
    QStringList out;
    for (const char *t : chosen)
        out << QString::fromUtf8(t);
    return out;
}
