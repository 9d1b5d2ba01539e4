#pragma once

#include "pos/salewindow.h"

// The detailed sale window: the second cashier screen, on the same sale steps as the quick window.
// It shows the customer's name, tax id and address in boxes of their own, has twenty picture buttons
// on two pages (F6, F7) and the favourites on F2, takes its document mode from the settings row,
// is paid in one currency (the cash column only) and asks the print question for every view1 but
// "2". Its lines carry the moment they were added, with a Buddhist-era date.
class Tpos_sql : public SaleWindow {
    Q_OBJECT
public:
    explicit Tpos_sql(QWidget *parent = nullptr);

    static constexpr QSize DesignSize{1009, 691};

    QLabel *Label3;    // "customer name" caption
    QLabel *Label42;   // "Tax ID." caption
    QLineEdit *Edit12; // tax id
    QLabel *Label12;   // salesperson caption
    QLabel *Label29;   // "F2": favourites

    void PrintReceipt(const QString &billNo = QString()) override;
    // Whether the window was minimised while its last receipt was handed to the printer or preview.
    bool minimisedForLastReceipt() const { return MinimisedForReceipt; }

public slots:
    void Image500Click() override;

protected:
    // Set-up and activation.
    void ApplyActivationCaptions() override;
    void activated() override;
    int modeAtSetUp() override;
    void setUpLooks() override;
    void setUpDone() override;
    void customerChoiceOpen(bool open) override;
    void customerShown(StartPath path) override;
    QString customerNotFoundText(StartPath path) const override;
    void linesShown() override;
    PaymentOutcome writePayment(const QSqlDatabase &db, const QString &billNo, QString *error) override;
    void cashPageEntered() override;
    void openDrawer() override;
    ReceiptStep receiptStep() const override;
    QString printQuestion() const override;
    void reprintPageShown(bool shown) override;
    void customerOfBillShown(const QSqlRecord &customer) override;
    QString deleteQuestion(DeleteRoute route) const override;
    void customerSearchCaptions() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildDetailedParts();
    bool MinimisedForReceipt = false;
};

namespace forms {
inline QPointer<Tpos_sql> pos_sql;
}

// Opens a new detailed sale window over parent at every call; several may be open.
void ShowPosSql(QWidget *parent);
