#pragma once

#include "core/money.h"
#include "print/bandedreport.h"

#include <array>

// A sheet of up to 40 barcode labels of one product on an A4 page, ten rows of four: each ticked
// position prints the product code as EAN-13 or Code 128 bars with the code under them, and over
// them the trimmed name with the first sale price ("#,##0.00"); unticked positions stay blank.
class TBarcodeSheet {
public:
    TBarcodeSheet();
    TBarcodeSheet(const TBarcodeSheet &) = delete;
    TBarcodeSheet &operator=(const TBarcodeSheet &) = delete;

    BandedReport RLReport1;

    QString SheetBarcodeKind; // "EAN13", else Code 128
    Money SheetPrice;
    std::array<bool, 40> Ticked{}; // position N + 1, row by row from the top left

    // The product printed: code, name and first sale price.
    void SetProduct(const QString &code, const QString &name, Money price);

    // Why code cannot be printed as EAN-13 in the screen language (it must be 13 digits ending in the
    // check digit of the first twelve); empty when it can.
    static QString Ean13Problem(const QString &code);

private:
    void RLBand1BeforePrint(ReportBand &band);
};
