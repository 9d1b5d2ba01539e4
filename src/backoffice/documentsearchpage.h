#pragma once

#include "backoffice/engine/documentsearch.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
class RadioGroup;

// The search page of the document windows: the documents of the window's series listed or searched
// by the criteria of the window's shape, and the way back to the chosen one. The components take the
// designer names of the window it is built into.
class DocumentSearchPage : public QObject {
    Q_OBJECT
public:
    // What a column of the list shows of a document found.
    enum class Column { Number, Name, Date, Time, Amount };
    // How the page answers. Browse (the sales documents): the series is listed on opening, the caption
    // over the box names the criterion and a new criterion lists the series again, the list follows
    // what is typed, Enter steps on to the buttons, and what is missing is said as a warning. Direct
    // (the goods receipts): the list stays as it was until asked, Enter in the box searches at once,
    // and what is missing is said as a notice.
    enum class Style { Browse, Direct };
    struct Shape {
        Style style = Style::Browse;
        std::vector<backoffice::SearchBy> criteria; // the radio group's choices, in order
        QStringList choices;                        // their captions
        std::vector<Column> columns;                // the list's columns, the criteria's first, in order
        QStringList titles;                         // their titles
        const char *searchButton = "";              // Button25's caption
    };
    struct Setup {
        std::function<QSqlDatabase()> db;
        std::function<int()> mode;
        std::function<QString()> seriesKey;
        // The message of a way back without a result, Thai and English (none on the Lao screen).
        QString notFoundThai;
        QString notFoundEnglish;
    };
    DocumentSearchPage(QWidget *page, Shape shape, Setup setup);

    RadioGroup *RadioGroup3;
    QLabel *Label13;
    QLineEdit *Edit15;
    QTableView *DBGrid4;
    QStandardItemModel *Query_Search;
    QPushButton *Button24; // list all
    QPushButton *Button25; // search
    QPushButton *Button6;  // back

    // Opening the page: the series by the current criterion (Browse), an empty box with the focus.
    void open();
    void listAll();
    void search();
    // The way back: emits back() with the chosen number, or with an empty text after telling that
    // there is nothing to go back to.
    void goBack();
    backoffice::SearchBy criterion() const;

signals:
    void back(const QString &number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut(QWidget *page);
    void show(const std::optional<std::vector<backoffice::SearchRow>> &rows);
    void find(const QString &text);
    void tell(const QString &thai, const QString &english) const;
    void locate();
    void copyRow(int row);
    Shape shape_;
    Setup setup_;
};
