#pragma once

#include "backoffice/engine/documentsearch.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;
class RadioGroup;

// The search page of the document windows: the documents of the window's series listed or searched
// by number, name, date, time or amount, and the way back to the chosen one. The components take the
// designer names of the window it is built into.
class DocumentSearchPage : public QObject {
    Q_OBJECT
public:
    struct Setup {
        std::function<QSqlDatabase()> db;
        std::function<int()> mode;
        std::function<QString()> seriesKey;
        // The message of a way back without a result, Thai and English (none on the Lao screen).
        QString notFoundThai;
        QString notFoundEnglish;
    };
    DocumentSearchPage(QWidget *page, Setup setup);

    RadioGroup *RadioGroup3;
    QLabel *Label13;
    QLineEdit *Edit15;
    QTableView *DBGrid4;
    QStandardItemModel *Query_Search;
    QPushButton *Button24; // list all
    QPushButton *Button25; // search
    QPushButton *Button6;  // back

    // Opening the page: the series by the current criterion, an empty box with the focus.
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
    void show(const std::optional<std::vector<backoffice::SearchRow>> &rows);
    void locate();
    void copyRow(int row);
    Setup setup_;
};
