#pragma once

#include "core/currency.h"
#include "pos/salewindow.h"

// The quick sale window: the cashier's everyday screen. The main menu opens it with cglobal::DocMode
// 1 (no VAT) or 2 (VAT). Beside the shared sale steps it has the walk-in customer button, the
// currency choice on the cash page, a loading notice and a receipt that carries the shop's print
// settings.
class Tpos_quick : public SaleWindow {
    Q_OBJECT
public:
    explicit Tpos_quick(QWidget *parent = nullptr);
    ~Tpos_quick() override;

    static constexpr QSize DesignSize{1012, 716};

    QPushButton *Button22; // cash customer
    QWidget *idle;         // page shown while loading
    QFrame *Panel11;       // loading notice
    // First, previous, next, last row of the product, customer and bill lists: nbFirst .. nbLast.
    QWidget *ProductNavigator;
    QWidget *CustomerNavigator;
    QWidget *BillNavigator;
    RadioGroup *RadioGroup3; // currency

    void ApplyLanguageCaptions();
    void BeginPayment() override;
    void PrintReceipt(const QString &billNo = QString()) override;
    void LoadPrintSettings();
    void RadioGroup3Click();
    Money dueInCurrency() const { return DueInCurrency; }

public slots:
    void Button22Click();
    void Image500Click() override;

protected:
    int modeAtSetUp() override;
    void setUpLooks() override;
    void setUpDone() override;
    void ApplyActivationCaptions() override;
    void customerChoiceOpen(bool open) override;
    void customerShown(StartPath path) override;
    void windowClosed() override;
    Money amountDue(bool *known) override;
    PaymentOutcome writePayment(const QSqlDatabase &db, const QString &billNo, QString *error) override;
    void cashPageEntered() override;
    ReceiptStep receiptStep() const override;
    QString printQuestion() const override;
    void refreshReprintSettings() override;
    void beforeReprint() override;

private:
    void buildQuickParts();
    void captionCashPage();
    QString localCashTitle() const;
    Currency home() const;
    int homeItem() const;
    void keepCurrencyShown();

    Money DueInCurrency;
    bool DueKnown = true; // false after a currency without a usable rate
    int CurrencyItem = 0; // the last currency chosen (the home currency's item at first); survives an
                          // activation that rebuilds the items
    QString CashTitle;    // the cash page's title naming that currency
};

namespace forms {
inline QPointer<Tpos_quick> pos_quick;
}

// Opens the window over parent (the main window) in the document mode the menu has set in
// cglobal::DocMode; the menu has made sure that none is open yet.
void ShowPosQuick(QWidget *parent);
