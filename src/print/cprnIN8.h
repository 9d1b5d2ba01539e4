#pragma once

#include "print/bandedreport.h"
#include "print/formsupport.h"
#include "print/reportoutput.h"

#include <QObject>
#include <QPointer>

// The goods receipt on A4: the receipt's number, date, supplier and lines (code, name, quantity, unit,
// unit price, discount, amount and the second lot text) with the totals and the amount in words under
// them, and three signature lines. It prints the document the goods-receipt window published under
// "instock", whatever PrintCaller says, and sets no print variable.
class TprnIN8 : public QObject {
    Q_OBJECT
public:
    explicit TprnIN8(QObject *parent = nullptr);

    BandedReport RLReport1;

    // "0" preview, "1" print through the printer dialog.
    PrintOutcome PrintByView(const QString &view1);

private:
    void RLBand1BeforePrint(ReportBand &band);
    void RLBand3BeforePrint(ReportBand &band);

    // The header as designed: a long line of the shop or the supplier moves the rows under it down.
    printform::GrowingBand header_;
};

namespace forms {
inline QPointer<TprnIN8> prnIN8;
}
