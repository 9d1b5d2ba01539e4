#include "reports/reportframe.h"

#include "core/cglobal.h"
#include "core/csv.h"
#include "core/prompter.h"
#include "print/documentsnapshot.h"
#include "ui/commonwidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

ReportFrame::ReportFrame(const QString &name, QWidget *parent) : QWidget(parent, Qt::Window), Database1(this) {
    setObjectName(name);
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
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(10);
    return combo;
}

void ReportFrame::fillOffices(QComboBox *combo, const QString &headerTable) {
    combo->clear();
    combo->addItem(AllOfficesText());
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

QString ReportFrame::takeOfficeFilter(const QComboBox *combo) {
    cglobal::OfficeFilter = OfficeFilterText(combo->currentText());
    return cglobal::OfficeFilter;
}

QLineEdit *ReportFrame::addTypedDate(const QString &name) {
    auto *box = new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), this);
    box->setObjectName(name);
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

void ReportFrame::setOutputCommands(const QList<QAbstractButton *> &commands) {
    outputs_ = commands;
}

void ReportFrame::enableOutputs(bool rowsFound) {
    for (QAbstractButton *b : outputs_)
        b->setEnabled(rowsFound);
}

void ReportFrame::tellReadFailure(const QString &reason) {
    prompter().warning(ReportReadFailureText(reason));
}

bool ReportFrame::exportRows(const QString &fileName, const ReportRows &rows) {
    int next = 0;
    return ExportDataSetToFile(cglobal::AppFolder + QStringLiteral("CSV/") + fileName, rows.fields,
                               [&rows, &next](QVariantList &row) {
                                   if (next >= rows.rowCount())
                                       return false;
                                   row = rows.rows.at(next++);
                                   return true;
                               });
}

DocumentSnapshot ReportFrame::snapshotOf(const ReportRows &rows) {
    DocumentSnapshot data;
    data.lines.reserve(rows.rowCount());
    for (const QVariantList &row : rows.rows) {
        SnapshotRecord r;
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

void ReportGridModel::setColumns(const QStringList &fields) {
    beginResetModel();
    fields_ = fields;
    mapColumns();
    endResetModel();
}

void ReportGridModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    if (!fields_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(fields_.size()) - 1);
}

void ReportGridModel::setMask(const QString &field, const QString &mask) {
    masks_.insert(field.toLower(), mask);
}

void ReportGridModel::setRows(ReportRows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    mapColumns();
    endResetModel();
}

void ReportGridModel::mapColumns() {
    map_.clear();
    for (const QString &f : fields_)
        map_ << rows_.column(f);
}

int ReportGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_.rowCount();
}

int ReportGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.rowCount() || index.column() >= map_.size())
        return QVariant();
    const int c = map_.at(index.column());
    const QVariant value = c >= 0 ? rows_.rows.at(index.row()).value(c) : QVariant();
    const QString mask = masks_.value(fields_.at(index.column()).toLower());
    switch (role) {
    case Qt::DisplayRole:
        if (!mask.isEmpty() && !value.isNull())
            return FormatMask(Money::fromVariant(value), mask);
        return value.toString();
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        if (!mask.isEmpty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < titles_.size())
        return titles_.at(section);
    return fields_.value(section);
}

QTableView *AddReportGrid(QWidget *parent, const QString &name, ReportGridModel *model) {
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    SetUpRowList(grid);
    return grid;
}

void FitReportGrid(QTableView *grid, int stretchColumn) {
    FitListColumns(grid, stretchColumn);
}

ReportWaitCursor::ReportWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ReportWaitCursor::~ReportWaitCursor() {
    QApplication::restoreOverrideCursor();
}

QString ReportCaption(const char *thai, const char *english, const char *lao) {
    if (cglobal::Language == QLatin1String("1"))
        return QString::fromUtf8(english);
    if (cglobal::Language == QLatin1String("2") && lao)
        return QString::fromUtf8(lao);
    return QString::fromUtf8(thai);
}

QStringList ReportCaptions(std::initializer_list<const char *> thai, std::initializer_list<const char *> english,
                           std::initializer_list<const char *> lao) {
    std::initializer_list<const char *> chosen = thai;
    if (cglobal::Language == QLatin1String("1"))
        chosen = english;
    else if (cglobal::Language == QLatin1String("2") && lao.size() > 0)
        chosen = lao;
    QStringList out;
    for (const char *t : chosen)
        out << QString::fromUtf8(t);
    return out;
}
