#pragma once

#include "print/documentform.h"
#include "print/formsupport.h"

#include <QPointer>

// The sales document on letter-size paper: a delivery note, receipt, invoice or tax invoice with one
// page header per page (title, shop, customer and document lines, column captions), one row per line
// with an optional lot or serial line, and a page footer with the totals, the amount in words, the
// signature lines and "Page ( n / count )". The totals and the words print on the last page only;
// the count is the PrintPageCount the caller stored after preparing. Created once at start-up.
class TfprnDO8 : public DocumentForm {
    Q_OBJECT
public:
    explicit TfprnDO8(QObject *parent = nullptr);

private:
    void buildPageHeader() override;
    void buildDetail() override;
    void buildPageFooter() override;
    void RLReport1BeforePrint(BandedReport &report) override;
    void RLBand1BeforePrint(ReportBand &band) override;
    void RLBand2BeforePrint(ReportBand &band, const BandContext &ctx) override;
    void RLBand3BeforePrint(ReportBand &band, const BandContext &ctx) override;
    void setTitle(ReportElement &title);
    void setCaptions(ReportBand &header, ReportBand &footer);
    void setFrame(ReportBand &header, ReportBand &footer);
    void fitCaptions(ReportBand &header, ReportBand &footer);
    void fitAddresses();

    // The header as designed: a long address of the shop or the buyer moves the rows under it down.
    printform::GrowingBand header_;
};

namespace forms {
inline QPointer<TfprnDO8> fprnDO8;
}
