#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The shop's settings a document window works and prints with, read from the settings row in one go.
namespace backoffice {

struct DocumentSettings {
    // The number prefix of each document mode 1..8; purchase orders (5, 6) and quotations (7, 8) number
    // both their kinds with one prefix each.
    std::array<QString, 8> prefixes;
    QString haveVat;
    QString typeVat;
    QString skinRent; // whether a saved header goes on to its lines
    // The shop's name and address on printed documents.
    QString ofName, ofAdd1, ofAdd2, ofAdd4, ofZip, ofTel, ofTaxId;
    // The print layout switches and the page offsets.
    QString view1, line1, hideDate, line4, view2, fgSn, line2;
    double prnTop = 0;
    double prnLeft = 0;

    // The prefix of a document mode (a mode outside 1..8 takes the nearest one).
    QString prefix(int mode) const;
};

// The settings row; nothing when it cannot be read or there is none.
std::optional<DocumentSettings> ReadDocumentSettings(const QSqlDatabase &db);

} // namespace backoffice
