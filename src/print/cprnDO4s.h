#pragma once

#include "print/documentform.h"
#include "print/formsupport.h"

#include <QPointer>

// The sales document on half-height paper (210 by 137 mm): a delivery note, receipt, tax invoice or
// document set, or with amounts off (line2 "0") a requisition without money columns. One page header
// per page; the page footer carries the tax, the grand total and the amount in words on the last
// page and "หน้า n  (ยังมีต่อ...)" on the pages before it. Created once at start-up.
class TfprnDO4s : public DocumentForm {
    Q_OBJECT
public:
    explicit TfprnDO4s(QObject *parent = nullptr);

    // "0" preview, "1" print through the printer dialog; the page count is stored again after it.
    PrintOutcome PrintByView(const QString &view1) override;

private:
    void buildPageHeader() override;
    void buildDetail() override;
    void buildPageFooter() override;
    void RLReport1BeforePrint(BandedReport &report) override;
    void RLBand1BeforePrint(ReportBand &band) override;
    void RLBand2BeforePrint(ReportBand &band, const BandContext &ctx) override;
    void RLBand3BeforePrint(ReportBand &band, const BandContext &ctx) override;
    void setTitle(ReportElement &title) const;
    void setCaptions(ReportBand &band, ReportBand &footer);

    bool amountsOff_ = false;  // line2 "0": a requisition, no money columns
    bool frameHidden_ = false; // line1 "0": pre-printed form paper
    // The header as designed: a long address of the shop or the buyer moves the rows under it down.
    printform::GrowingBand header_;
};

namespace forms {
inline QPointer<TfprnDO4s> fprnDO4s;
}
