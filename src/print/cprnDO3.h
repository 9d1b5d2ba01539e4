#pragma once

#include "print/bandedreport.h"
#include "print/formsupport.h"
#include "print/reportoutput.h"

#include <QObject>
#include <QPointer>

// The roll receipt: 75 by 150 mm paper, the shop line and telephone, the bill number and date, one
// row per line (quantity, name, amount), then discount, total and, after a payment, the currency,
// cash and change lines. Prints from the snapshot its caller published under PrintCaller and from the
// program-wide print variables. Created once at start-up and never shown as a window.
class TfprnDO3 : public QObject {
    Q_OBJECT
public:
    explicit TfprnDO3(QObject *parent = nullptr);

    BandedReport RLReport1;

    // The caller's last step (PrintView1): "0" preview, "1" print at once on the default printer.
    PrintOutcome PrintByView(const QString &view1);

private:
    void RLReport1BeforePrint(BandedReport &report);
    void BindDataSources();
    void RLBand1BeforePrint(ReportBand &band);
    void RLBand3BeforePrint(ReportBand &band);

    // The title band as designed: a long shop line moves the rows under it down.
    printform::GrowingBand title_;
};

namespace forms {
inline QPointer<TfprnDO3> fprnDO3;
}
