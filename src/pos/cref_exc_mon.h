#pragma once

#include "pos/engine/exchangerates.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;

// Edits the exchange rates the cash page converts the amount due with: the name and rate of the rows
// the file holds; none is added or removed.
class Tref_exc_mon : public QWidget {
    Q_OBJECT
public:
    explicit Tref_exc_mon(QWidget *parent = nullptr);
    ~Tref_exc_mon() override;

    // What the menu item does: a new window each time, modeless; closing frees it.
    static Tref_exc_mon *Open(QWidget *parent);

    QTableView *DBGrid1;
    QLabel *Label1;
    QLineEdit *Edit1; // currency name
    QLabel *Label2;
    QLineEdit *Edit2;           // rate
    QPushButton *SpeedButton3;  // edit
    QPushButton *SpeedButton6;  // cancel
    QPushButton *SpeedButton8;  // save
    QPushButton *SpeedButton2;  // exit
    QPushButton *SpeedButton11; // refresh, hidden
    QLabel *Image3;             // help picture

    QString editState() const { return EditState; }
    const std::vector<ExchangeRateRow> &rates() const { return Rates; }

public slots:
    void SpeedButton3Click();
    void SpeedButton8Click();
    void SpeedButton6Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildLayout();
    void FormActivate();
    void applyCaptions();
    void openRates();
    void DataSource1DataChange();
    void browse();
    int currentRow() const;

    WindowConnection Database1{this};
    TextListModel *Table1;
    std::vector<ExchangeRateRow> Rates;
    QString EditState = QStringLiteral("normal");
    QString EditType;
};

namespace forms {
inline QPointer<Tref_exc_mon> ref_exc_mon;
}
