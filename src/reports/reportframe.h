#pragma once

#include "reports/engine/reportrows.h"
#include "ui/windowsupport.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class BandedReport;
class DocumentSnapshot;
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

// What every report window shares: a connection of its own, a set-up that runs once at the first
// showing or activation, the office list, the date inputs, print and export enabled only while there is
// a result to give, the messages of a failed read, and the CSV export and preview of a result. The
// windows build their own components and call these; each report stays a small class of its own.
class ReportFrame : public QWidget {
    Q_OBJECT
public:
    // name is the window's form-variable name, which also names its connection.
    ReportFrame(const QString &name, QWidget *parent);
    ~ReportFrame() override;

protected:
    // Runs run once, when the window is first shown or activated (captions, lists, first search).
    void atFirstActivation(std::function<void()> run);

    // The window's connection, opened when first needed; a file that cannot be opened is told to the
    // user and answers false.
    bool openDatabase();
    QSqlDatabase db() const { return Database1.db(); }

    // An office combo the user may also type an office number into.
    QComboBox *addOfficeCombo(const QString &name);
    // The all-offices entry of the screen language, then the office numbers of headerTable's documents;
    // the first entry chosen.
    void fillOffices(QComboBox *combo, const QString &headerTable);
    // The office the combo chooses, empty for every office; also kept in cglobal::OfficeFilter.
    QString takeOfficeFilter(const QComboBox *combo);

    // A typed date box showing today as "dd/mm/yyyy" (Gregorian year), and a date picker on today.
    QLineEdit *addTypedDate(const QString &name);
    QDateEdit *addDatePicker(const QString &name);
    // A picker's date as "dd/mm/yyyy" with its Gregorian year.
    static QString pickerText(const QDateEdit *picker);

    // The print and export commands, enabled only while a result holds rows.
    void setOutputCommands(const QList<QAbstractButton *> &commands);
    void enableOutputs(bool rowsFound);

    // A failed read, told in the screen language with the database's reason.
    void tellReadFailure(const QString &reason);

    // Writes rows to AppFolder + "CSV/" + fileName through the shared CSV writer, which tells the user the
    // outcome. True when the file was written.
    static bool exportRows(const QString &fileName, const ReportRows &rows);

    // The rows a report layout prints: each row a line of the snapshot under its field names.
    static DocumentSnapshot snapshotOf(const ReportRows &rows);

    void closeEvent(QCloseEvent *event) override;

    WindowConnection Database1;

private:
    QList<QAbstractButton *> outputs_;
};

// A read-only grid over some fields of a report's rows, under titles set by column; numbers are shown
// by the column's mask ("#,##0.00") and right-aligned, anything else as text.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(const QStringList &fields);
    void setTitles(const QStringList &titles);
    void setMask(const QString &field, const QString &mask);
    void setRows(ReportRows rows);
    const ReportRows &rows() const { return rows_; }
    QString fieldAt(int column) const { return fields_.value(column); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportRows rows_;
    QStringList fields_;
    QStringList titles_;
    QHash<QString, QString> masks_; // by field, lower case
    QList<int> map_;                // grid column -> row column (-1: not in the rows)
    void mapColumns();
};

// A grid over model: whole rows chosen, read-only.
QTableView *AddReportGrid(QWidget *parent, const QString &name, ReportGridModel *model);
// Columns as wide as their texts; the spare width to stretchColumn (the name).
void FitReportGrid(QTableView *grid, int stretchColumn);

// The wait cursor while a report reads; goes however the reading ends.
class ReportWaitCursor {
public:
    ReportWaitCursor();
    ~ReportWaitCursor();
    ReportWaitCursor(const ReportWaitCursor &) = delete;
    ReportWaitCursor &operator=(const ReportWaitCursor &) = delete;
};

// The text of the screen language where the window has one; Thai where it has none (lo null).
QString ReportCaption(const char *thai, const char *english, const char *lao = nullptr);
QStringList ReportCaptions(std::initializer_list<const char *> thai, std::initializer_list<const char *> english,
                           std::initializer_list<const char *> lao = {});
