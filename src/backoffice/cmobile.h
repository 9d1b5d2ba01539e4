#pragma once

#include "backoffice/documentwindow.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentproduct.h"
#include "trade/entrylimits.h"

#include <QPointer>
#include <array>
#include <optional>
#include <vector>

// The sales-document window: delivery notes (document mode 1) and tax invoices (mode 2). The main
// menu opens it with cglobal::DocMode; from its first activation on the window keeps its own mode,
// whatever other windows later set.
class Tmobile : public DocumentWindow {
    Q_OBJECT
public:
    explicit Tmobile(QWidget *parent = nullptr);
    ~Tmobile() override;
    // What the menu does: a new window into forms::mobile, shown in front; nothing (after saying
    // why) when the database cannot be opened, and then the menu may open it again.
    static Tmobile *Open(QWidget *parent);

    // The toolbar and line-button settings of the UI states 1, 4 and 5.
    static const std::vector<UiStateRow> &UiStateTable();
    // Whether a print button is enabled in a document mode (states 4 and 5).
    static bool PrintButtonEnabled(int mode, const QString &button);

    QString typeVat() const { return settings_.typeVat; }

    QPushButton *SpeedButton8; // deposit receipt
    QPushButton *Button29;     // return receipt, kept hidden
    QLabel *Image3;            // help picture

    QFrame *Panel5;
    QFrame *Panel23;

    // Header on TabSheet1
    QLabel *Label17, *Label2, *Label58, *Label24, *Label29, *Label48, *Label33, *Label67, *Label68, *Label3, *Label5,
        *Label59, *Label7, *Label4, *Label8, *Label6;
    QLineEdit *Edit20;     // grade
    QLineEdit *DBEdit5;    // time
    QPushButton *Button27; // salesperson search
    QLineEdit *DBEdit6;    // customer's discount percent, hidden

    QFrame *Panel20;
    QPushButton *BitBtn4; // add product set
    QPushButton *BitBtn5; // box label, short
    QPushButton *BitBtn6; // box label, long

    // Total bar Panel12
    QLabel *Label53, *Label55, *Label56, *Label31, *Label44, *Label60, *Label16, *Label62, *Label32, *Label19, *Label11,
        *Label50, *Label9;
    QLineEdit *Edit8;  // bill discount
    QLineEdit *Edit16; // deposit
    QFrame *Panel21;
    QLabel *Label_say; // the total in words

    QLabel *Label26; // search text caption on the find page

    // Line entry Panel8
    QLabel *Label34;
    QLineEdit *Edit17; // name of an item not kept in stock
    QLabel *Label1;
    QLabel *Label18;
    QLabel *Label12;
    QLineEdit *DBEdit19; // purchase price
    QLabel *Label54;
    QLabel *Label22;
    QLabel *Label30;
    QLabel *Label27;
    QLabel *Label23;
    QLabel *Label20; // the product picture's file name
    QLabel *Image2;  // the product picture
    QLabel *Label15; // product name and balance
    QLabel *Label25;
    QLabel *Label52;

    const std::vector<backoffice::DocumentLine> &lines() const { return lines_; }
    void StartProductSearch(int kind);
    void FillLineFields();
    bool LoadProductIntoLine(const QString &code);
    void ShowProductForLine();
    void SaveLine();
    void LoadPrintSettings();

    // Working state of the header
    QString HeadCustGroup;
    Money HeadCustDisc;

    // Public routines
    void ApplyLanguageCaptions();
    void RecalcDueDate() override;
    void FillPartyHeader(const PickedParty &party) override;
    void FillSalesperson(const QString &code, const QString &name) override;
    void RecalcTotals();
    void ShowHeaderValues();
    void LayoutButtonsForMode();
    void LockHeaderFields() override;
    void UnlockHeaderFields() override;

public slots:
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Button88Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void ComboBox1Chosen();
    void Button10Click();
    void Button27Click();
    void Button7Click() override;
    void Edit2Enter();
    void Edit13Enter();
    void Edit26Enter();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button2Click();
    void Button12Click();
    void Button23Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void Button22Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void quietenEntryBoxes();
    void buildHeader(QWidget *page);
    void buildTotals(QWidget *page);
    void buildFindPage();
    void buildLineEntry();
    void printBy(int billKind, QPushButton *button);
    void leaveLineEntry() override;
    // The line-entry fields open again and the price-check box goes away.
    void openEntryFields();
    // The row of the line to delete or change: the one shown chosen; below 0 (after telling why: none
    // when the document has no line, the choose-a-line text when none is chosen) when the lines may not
    // change now.
    int lineToChange(const QString &none);
    // What to say of a line save or deletion that wrote nothing (failed: the window's own text when the
    // engine gave none); a document or line deleted elsewhere brings the file's present state on show.
    QString lineNotWritten(const backoffice::LineWriteResult &r, const QString &failed);
    void takeProductRow();
    void takeLot(int row);
    void priceByQuantity();
    std::optional<bool> lineBoxRefusal(const QLineEdit *box) const override;
    // The entry's box a refused typed value came from.
    QLineEdit *entryBox(EntryBox box) const;
    void showLineValues();
    // The product's picture beside the line entry; a missing one shows the stand-in, or nothing.
    void showProductPicture(const QString &code);
    bool lineEntryKey(QObject *watched, int key);
    void watchFields();
    bool fieldEvent(QObject *watched, QEvent *event);
    void amountBoxLeft(QLineEdit *box);
    void stockMarker();
    void tellDiscountTakenBack(Money before, Money stored);
    backoffice::DocumentRules lineRules() const;
    void applyModeCaptions();
    void showParty(const backoffice::DocumentParty &party);
    void takeParty(const backoffice::DocumentParty &party);
    void clearPartyBoxes();
    void showLines(const QString &number);
    void showLines(std::vector<backoffice::DocumentLine> read);
    void showShown(const backoffice::ShownDocument &read) override;
    void FormActivate() override;
    void settingsRead() override;
    bool printButtonEnabled(const QString &button) const override;
    void beforeClose() override;
    void showTotals(const backoffice::DocumentTotals &t);

    // The line being entered
    std::vector<backoffice::DocumentLine> lines_; // the shown document's lines in row order
    backoffice::DocumentLine line_;
    std::optional<backoffice::LineProduct> product_; // the product loaded into the entry
    QString stockFlag_ = QStringLiteral("1");
    Money linesTotal_; // what the shown lines come to, the most a bill discount may take off
    Money lotBalance_;
    Money previousQty_;
    std::array<Money, 5> thresholds_{};
};

namespace forms {
inline QPointer<Tmobile> mobile;
}
