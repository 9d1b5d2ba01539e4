/*
 * Runs the steps common to sales document forms: derived classes lay out and fill three bands,
 * while the hooks set here call their overrides as the report runs.
 */
#include "print/documentform.h"

#include "print/formsupport.h"

using namespace printform;

DocumentForm::DocumentForm(const QString &objectName, QObject *parent)
    : QObject(parent), RLReport1(QStringLiteral("RLReport1")) {
    setObjectName(objectName);
    RLReport1.printDialog = true;
}

// Called from the derived constructor, since the base constructor cannot reach the derived
// overrides.
void DocumentForm::build() {
    RLReport1.beforePrint = [this](BandedReport &r) { RLReport1BeforePrint(r); };
    buildPageHeader();
    // The band is looked up by name, so buildPageHeader() must already have added "RLBand1".
    RLReport1.band(QStringLiteral("RLBand1")).beforePrint = [this](ReportBand &band, const BandContext &) {
        RLBand1BeforePrint(band);
    };
    buildDetail();
    RLReport1.band(QStringLiteral("RLBand2")).beforePrint = [this](ReportBand &band, const BandContext &ctx) {
        RLBand2BeforePrint(band, ctx);
    };
    buildPageFooter();
    RLReport1.band(QStringLiteral("RLBand3")).beforePrint = [this](ReportBand &band, const BandContext &ctx) {
        RLBand3BeforePrint(band, ctx);
    };
}

int DocumentForm::Prepare() {
    return prepareAndCount(RLReport1);
}

PrintOutcome DocumentForm::PrintByView(const QString &view1) {
    return PrintReportByView(RLReport1, view1);
}

void DocumentForm::RLReport1BeforePrint(BandedReport &report) {
    setPrintMargins(report);
    bindCallerDocument(report);
    // Works on the header just bound, so it comes last.
    completeHeaderAmounts(report.data.header);
}
