#pragma once

#include "backoffice/documentwindow.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/receiptline.h"
#include "trade/billtotals.h"

#include <QPointer>
#include <array>
#include <optional>
#include <vector>

// The goods-receipt window: purchases without VAT (document mode 3) and with VAT (mode 4) from a
// supplier. The window takes its mode from cglobal::DocMode at its first activation (mode 3 becomes 4
// in a VAT-registered shop) and keeps it for its whole life without writing it back.
class Tinstock : public DocumentWindow {
    Q_OBJECT
public:
    explicit Tinstock(QWidget *parent = nullptr);
    // What the menu does: a new window into forms::instock, shown in front; nothing (after saying why)
    // when the database cannot be opened.
    static Tinstock *Open(QWidget *parent);

    // The toolbar and line-button settings of the UI states 1, 4 and 5.
    static const std::vector<UiStateRow> &UiStateTable();

    const BillTotals &totals() const { return totals_; }

    // Header
    QLabel *Label17, *Label2, *Label31, *Label32, *Label33, *Label34, *Label35, *Label67, *Label68, *Label3, *Label5,
        *Label7, *Label4, *Label8, *Label6;
    QPushButton *Button26; // staff register

    // Lines and totals
    QLabel *Label53, *Label55, *Label56, *Label60, *Label16, *Label62, *Label11, *Label19, *Label9, *Label50, *Label44,
        *Label24;
    QLineEdit *DBEdit6; // receipt discount in baht

    // Line entry
    QLineEdit *Edit8;                                        // expiry date
    QLineEdit *DBEdit19;                                     // warranty term
    QLineEdit *Edit16, *Edit17, *Edit20, *Edit21, *Edit22;   // sale prices of levels 1-5
    QLabel *Label59, *Label61, *Label63, *Label65, *Label66; // their level captions
    QLabel *Label25, *Label15, *Label52, *Label12, *Label1, *Label18;

    // Help page
    QLabel *HelpPicture;
    QPushButton *Button4; // back to the receipt

    QString HeadCustBirth; // the supplier's, as the register hands it back

    // What the registers call when they serve as pickers.
    void FillPartyHeader(const PickedParty &party) override;
    void FillSalesperson(const QString &code, const QString &name) override;
    void RecalcDueDate() override;

    // The receipt's totals and header boxes.
    void RecalcTotals();
    void ShowHeaderValues();
    // Toolbar and header boxes.
    void LayoutButtonsForMode();
    void LockHeaderFields() override;
    void UnlockHeaderFields() override;
    void ApplyLanguageCaptions();

public slots:
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Button88Click();
    void SpeedButton6Click();
    void ComboBox1Chosen(bool byEnter);
    // The credit term closed up, and the level-3 sale price changed: a hand-typed term opens the
    // due-date box.
    void ComboBox1CloseUp();
    // A supplier code typed into Edit2 and Enter.
    void Edit2Entered();
    void Button10Click();
    void Button26Click();
    void Button22Click();
    // lines
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void Button2Click();
    void Button23Click();
    void Button12Click();
    void MaskEdit1Entered();
    // supplier find page and help page
    void Button7Click() override;
    void Image1Click();
    void Button4Click();

protected:
    // Enter moves through the boxes in the order of the form.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The components, page by page.
    void buildToolbar();
    void buildHeader(QWidget *page);
    void buildTotals(QWidget *page);
    void buildLineEntry(QWidget *page);
    void buildPanels(QWidget *page);
    void applyModeSetUp();
    void showLines();
    void showLines(const std::vector<backoffice::DocumentLine> &lines);
    void showShown(const backoffice::ShownDocument &read) override;
    void FormActivate() override;
    void showTotals();
    template <class Party> void showSupplier(const Party &p, int creditPosition);
    void LoadProductIntoLine(int row);
    QString productInList() const;
    std::optional<Money> gridLineQuantity(const QString &proNo) const;
    void ClearLineEntry();
    void StartProductSearch(int kind);
    void showSalePrices();
    void showStockMarker(const QString &cutStock);
    backoffice::ReceiptWrite SaveLine(const std::optional<QString> &lotDefault, Money receiptDiscount);
    void readSalePriceBox(int level);
    std::optional<bool> lineBoxRefusal(const QLineEdit *box) const override;
    void enterMoves(QObject *watched);
    void buildFindPage();
    void buildHelpPage();
    void fillSupplierList();
    void openFindPage();
    void findPageEnter(QObject *watched);
    void useSupplier(const backoffice::DocumentParty &party);
    void leaveDateBox();
    bool discountBoxFits();
    std::optional<QString> expiryDate();

    QString rememberedNumber_; // the receipt on show when an add or edit began: cancel returns to it
    BillTotals totals_;
    // The line being entered
    backoffice::ReceiptLine line_;
    Money oldQty_, balance_;
    QString rememberedCode_;
    std::vector<int> lineIds_; // auto of each grid line
    qint64 savedLineId_ = 0;   // auto of the line saved last
    std::array<Money, 5> levels_{};
};

namespace forms {
inline QPointer<Tinstock> instock;
}
