#pragma once

#include "print/bandedreport.h"
#include "print/reportoutput.h"

#include <QObject>
#include <QPointer>

// The sales document on letter-size paper: a delivery note, receipt, invoice or tax invoice with one
// page header per page (title, shop, customer and document lines, column captions), one row per line
// with an optional lot or serial line, and a page footer with the totals, the amount in words, the
// signature lines and "Page ( n / count )". The totals and the words print on the last page only;
// the count is the PrintPageCount the caller stored after preparing. Created once at start-up.
class TfprnDO8 : public QObject {
    Q_OBJECT
public:
    explicit TfprnDO8(QObject *parent = nullptr);

    BandedReport RLReport1;

    // The caller's preparing step: lays the pages out and stores their number in PrintPageCount.
    int Prepare();
    // The caller's last step (PrintView1): "0" preview, "1" print through the printer dialog.
    PrintOutcome PrintByView(const QString &view1);

private:
    void buildPageHeader();
    void buildDetail();
    void buildPageFooter();
    void RLReport1BeforePrint(BandedReport &report);
    void RLBand1BeforePrint(ReportBand &band);
    void RLBand2BeforePrint(ReportBand &band, const BandContext &ctx);
    void RLBand3BeforePrint(ReportBand &band, const BandContext &ctx);
    void setTitle(ReportElement &title);
    void setCaptions(ReportBand &header, ReportBand &footer);
    void setFrame(ReportBand &header, ReportBand &footer);
};

namespace forms {
inline QPointer<TfprnDO8> fprnDO8;
}
