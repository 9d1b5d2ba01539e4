#pragma once

#include "reports/engine/reportlisting.h"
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
class ReportGridModel;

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
    // How the window processes its report again, when its grid finds lines deleted since the listing was
    // made (another workstation removed a bill): the listing is made anew and the user is told once.
    void setRunAgain(std::function<void()> run);
    void listingChanged();

    // Writes rows to AppFolder + "CSV/" + fileName through the shared CSV writer, which tells the user the
    // outcome. True when the file was written.
    static bool exportRows(const QString &fileName, const DataTable &rows);
    // The same from a listing, read and written a run at a time, so a listing of years is never held
    // whole. A run that cannot be read leaves the old file and is told as a failed read.
    bool exportRows(const QString &fileName, const ReportListing &listing);

    // The rows a report layout prints: each row a line of the snapshot under its field names.
    static DocumentSnapshot snapshotOf(const DataTable &rows);

    void closeEvent(QCloseEvent *event) override;

    WindowConnection Database1;

private:
    QList<QAbstractButton *> outputs_;
    std::function<void()> runAgain_;

    // The grid tells its failed page reads as the frame tells any failed read.
    friend QTableView *AddReportGrid(QWidget *parent, const QString &name, ReportGridModel *model);
};

// A read-only grid over some fields of a report's listing, under titles set by column; numbers are shown
// by the column's mask ("#,##0.00") and right-aligned, anything else as text.
//
// The grid holds no more of a listing than it shows: its row count is the listing's, so the scroll bar
// is true and the user may jump anywhere, and a cell reads the page of rows it stands in, the pages last
// used being kept. A listing of a million lines thus costs a few pages of memory and one short read per
// page the user goes to.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 200;
    static constexpr int KeptPages = 8;

    explicit ReportGridModel(QObject *parent = nullptr);

    void setColumns(const QStringList &fields);
    void setTitles(const QStringList &titles);
    void setMask(const QString &field, const QString &mask);
    void setListing(ReportListingPtr listing);
    // Rows read whole, for the reports that never hold many.
    void setRows(DataTable rows);
    // Never null: an empty listing before the first run.
    ReportListingPtr listing() const { return listing_; }
    // True while the listing is held whole in memory (setRows), so any of its rows costs nothing to read.
    bool heldWhole() const { return held_ != nullptr; }
    // The rows of a listing held whole; empty for one read by pages (use value()).
    const DataTable &rows() const;
    // One field of one row, read as the grid reads it; invalid for a row or field that is not there or
    // whose page cannot be read.
    QVariant value(int row, const QString &field) const;
    QString text(int row, const QString &field) const { return value(row, field).toString(); }
    QString fieldAt(int column) const { return fields_.value(column); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A column's title; with WidestTextsRole, the widest values of the whole listing as the column shows
    // them, where the listing's pass kept them (a listing read by pages is measured on its first page and
    // these).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A page of the listing could not be read; its cells stay empty. Sent once per listing, after the
    // painting or click that asked for the page has ended, never from inside it.
    void readFailed(const QString &reason);
    // A page met lines deleted since the listing was made; its cells stay empty until the listing is made
    // anew. Sent once per listing, after the painting that met it.
    void listingChanged();

private:
    // A value as column shows it: by the column's mask where it has one, else as text.
    QString shownText(int column, const QVariant &value) const;
    struct Page {
        int number = 0;
        DataTable rows; // empty when the read failed
    };

    ReportListingPtr listing_;
    const HeldListing *held_ = nullptr;
    int rowCount_ = 0;
    DataTable listingFields_; // the listing's field names, to find a column by name
    QStringList fields_;
    QStringList titles_;
    QHash<QString, QString> masks_; // by field, lower case
    QList<int> map_;                // grid column -> listing column (-1: not in the listing)
    mutable QList<Page> pages_;     // the most recently used first
    mutable bool failureTold_ = false;

    void mapColumns();
    // The values of a row, or null when the row is not there or its page cannot be read.
    const QVariantList *rowAt(int row) const;
    const Page &page(int number) const;
    void tellFailure(const QString &reason) const;
    void tellChanged() const;
};

// A grid over model: whole rows chosen, read-only.
QTableView *AddReportGrid(QWidget *parent, const QString &name, ReportGridModel *model);
// Columns as wide as their texts; the spare width to stretchColumn (the name). Where they are wider than
// the grid, the window widens within the screen, then long texts (names, addresses, remarks) wrap and
// titles go over more lines where that brings every column into view (else the listing scrolls sideways).
// A listing read by pages is measured on its first page and on the widest values its pass kept of every
// row (amounts, quantities, dates and codes), never by reading it all again.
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
