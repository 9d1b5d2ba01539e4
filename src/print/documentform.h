#pragma once

#include "print/bandedreport.h"
#include "print/reportoutput.h"

#include <QObject>

// A sales document on cut paper: a page header, one detail row per line and a page footer, bands
// "RLBand1" to "RLBand3" of RLReport1. The footer needs the number of pages, which the caller's preparing
// step stores. The derived constructor lays the bands out through build().
class DocumentForm : public QObject {
    Q_OBJECT
public:
    BandedReport RLReport1;

    // The caller's preparing step: lays the pages out and stores their number in PrintPageCount.
    int Prepare();
    // The caller's last step (PrintView1): "0" preview, "1" print through the printer dialog.
    virtual PrintOutcome PrintByView(const QString &view1);

protected:
    DocumentForm(const QString &objectName, QObject *parent);

    // Builds the three bands and hooks the report and each band to its step below.
    void build();
    virtual void buildPageHeader() = 0;
    virtual void buildDetail() = 0;
    virtual void buildPageFooter() = 0;

    // Margins from the print variables and the document of PrintCaller, its NULL amounts read as the
    // amounts they stand for.
    virtual void RLReport1BeforePrint(BandedReport &report);
    virtual void RLBand1BeforePrint(ReportBand &band) = 0;
    virtual void RLBand2BeforePrint(ReportBand &band, const BandContext &ctx) = 0;
    virtual void RLBand3BeforePrint(ReportBand &band, const BandContext &ctx) = 0;
};
