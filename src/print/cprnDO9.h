#pragma once

#include "print/bandedreport.h"
#include "print/formsupport.h"
#include "print/reportoutput.h"

#include <QObject>
#include <QPointer>

// A plain A4 list of the sales document's lines: the title "ใบส่งสินค้า9" and four shop and customer
// lines at the top of every page, then one row per line (code, name, quantity, unit, unit price,
// discount, amount). Created once at start-up; no window prints it.
class TfprnDO9 : public QObject {
    Q_OBJECT
public:
    explicit TfprnDO9(QObject *parent = nullptr);

    BandedReport RLReport1;

    PrintOutcome PrintByView(const QString &view1);

private:
    void RLBand1BeforePrint(ReportBand &band);

    // The header as designed: a long address of the shop or the buyer moves the rows under it down.
    printform::GrowingBand header_;
};

namespace forms {
inline QPointer<TfprnDO9> fprnDO9;
}
