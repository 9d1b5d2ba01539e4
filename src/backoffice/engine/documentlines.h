#pragma once

#include "backoffice/engine/headersave.h"
#include "core/lang.h"
#include "core/money.h"
#include "trade/billtotals.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The lines of a document in the back office, whichever window enters them. A window describes its
// own arithmetic in DocumentRules; the engine writes a line, the header totals that follow from the
// stored lines and (for an edit of a line that moved) nothing else, in one write frame, so a header
// never shows totals of lines it no longer has.
namespace backoffice {

// One line row of a document line table (invoice1, order1, tmpord1, quotation1).
struct DocumentLine {
    qint64 autoId = 0; // the row id; 0 for a line not yet written
    QString invNo;
    QString ofNo;
    QString invDate;
    QString invTime;
    QString custNo;
    QString proNo;
    QString proName;
    QString proMix;
    QString attrib; // lot or serial number
    QString attrib2;
    QString expDate; // the lot's expiry date, on the goods-receipt lines only
    Money proQty;
    QString proUnit;
    Money unitPrice;
    Money earn;
    QString warnDate;
    Money discount; // percent
    QString vStatus;
    Money price; // after the line discount
    Money sPrice;
    int fgBill = 0;
    QString pBill;
    Money taxRate;
    Money tax;
    Money total;
    QString cutStock;
    Money stkPost; // 1 a sale, 2 a receipt
    // Columns of one line table only (a receipt's sale prices), written as given.
    QList<QPair<QString, QVariant>> extra;
    // The quantity and unit price as typed into a sales document's entry boxes, when the line was typed:
    // its amounts are worked from these (3 x 0.33333 is 1.0000) while proQty and unitPrice keep them to
    // four decimals. Empty, or not the text proQty or unitPrice came from: the four-decimal values count.
    QString typedQty;
    QString typedUnitPrice;
};

// The line amounts of a typed line: price, tax, total.
using LineArithmetic = std::function<LineAmounts(const DocumentLine &line)>;
// The document's totals from its stored lines; nothing on a read error.
using TotalsArithmetic = std::function<std::optional<DocumentTotals>(const QSqlDatabase &db, const QString &number,
                                                                     Money billDiscount, Money deposit)>;

// What one window does its own way.
struct DocumentRules {
    int mode = 0;
    QString typeVat; // the window's copy of type_vat
    LineArithmetic lineAmounts;
    TotalsArithmetic totals;
    QString busyText; // the window's text for a busy file; empty: DocumentLockedMessage()
    // What a window checks and writes besides the line, inside the line's write frame (a receipt: the
    // lot not received before, and the product's prices). check refuses with its text; alsoWrite
    // failing rolls the whole frame back.
    std::function<std::optional<QString>(const QSqlDatabase &db, const DocumentLine &line)> check;
    std::function<bool(const QSqlDatabase &db, const DocumentLine &line)> alsoWrite;
    // What a window checks before one of its lines is deleted, inside the deletion's write frame (a
    // receipt: its lot still holds the line's quantity); its text refuses the deletion.
    std::function<std::optional<QString>(const QSqlDatabase &db, qint64 autoId)> deleteCheck;
    // The window's prepared statements (its connection's), which the writes and re-totals reuse from
    // line to line; none: each statement is prepared for its run.
    StatementCache *cache = nullptr;
};
// The sales-document rules: a line's amounts from its typed quantity and unit price
// (DocumentLineAmounts), the document re-totalled as a bill (ReadDocumentTotals), and a sale line of a
// stock-controlled product checked against its lot inside the write frame (SaleLineStockRefusal; the
// refusal in language).
DocumentRules SalesDocumentRules(int mode, const QString &typeVat, StatementCache *cache = nullptr,
                                 ScreenLanguage language = ScreenLanguage::Unknown);

// What a sale line of a stock-controlled product may take out of its lot: the lot's balance
// (SaleStockBalance), and, for a saved line that stays in its product and lot, the quantity it holds
// there already. A line moved to another lot gives its old quantity back to the old lot only, so no
// line takes a lot below zero. Nothing when the line passes; the text to refuse it with otherwise (the
// busy-file text when the file cannot be read).
std::optional<QString> SaleLineStockRefusal(const QSqlDatabase &db, int mode, const DocumentLine &line,
                                            ScreenLanguage language, StatementCache *cache = nullptr);
// "Quantity not enough" in the screen language.
QString SaleLineShortMessage(ScreenLanguage language);

// The lines of a document in row order; nothing on a read error.
std::optional<std::vector<DocumentLine>> ReadDocumentLines(const QSqlDatabase &db, int mode, const QString &number);

// The columns and values of a line as they are written (without the row id).
QList<QPair<QString, QVariant>> LineColumnValues(const DocumentLine &line);

// Whether a typed quantity may leave the lot: items not kept in stock always; otherwise the lot's
// balance, plus the quantity the line already holds there when a saved line is changed without
// leaving its product and lot (sameLot), must cover it.
bool LineStockPasses(const QString &cutStock, bool sameLot, Money balance, Money previousQty, Money qty);

enum class LineWriteStatus {
    Written,     // line and header totals committed together
    NoDocument,  // the document is no longer in the file: nothing written
    NoLine,      // the line to change or delete is no longer there: nothing written
    TooLong,     // a text does not fit its column (tooLong tells): nothing written
    BadAmount,   // the amounts or totals leave Money's range: nothing written
    Refused,     // the caller's check inside the frame refused (message tells): nothing written
    WriteFailed, // busy file or failed statement: rolled back (message tells)
};
struct LineWriteResult {
    LineWriteStatus status = LineWriteStatus::WriteFailed;
    qint64 autoId = 0;
    DocumentTotals totals; // as written into the header
    QString message;       // what to tell the user when not written
};

// Works out the line's amounts by the rules, then writes the line (a new row when line.autoId is 0,
// else the row with that id of the same document) and the header's total, discount, after_discount,
// tax and sum_total from the stored lines, in one write frame.
LineWriteResult SaveDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, DocumentLine line,
                                 Money billDiscount, Money deposit);
// Deletes one line of the document and re-totals its header (after_discount too) in one write frame;
// the rules' deleteCheck, inside that frame, may refuse it (Refused, nothing written).
LineWriteResult DeleteDocumentLine(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                   qint64 autoId, Money billDiscount, Money deposit);
// Inserts lines into the document (each line's amounts by the rules) and re-totals the header: all
// or nothing. check, when given, runs inside the frame before any write and may refuse (its text is
// then the message, and nothing is written).
LineWriteResult InsertDocumentLines(const QSqlDatabase &db, const DocumentRules &rules, const QString &number,
                                    std::vector<DocumentLine> lines, Money billDiscount, Money deposit,
                                    const std::function<std::optional<QString>()> &check = {});

// What the document windows say when a document with lines is to be deleted, and when the counters
// could not be set again after a deletion.
QString DocumentHasLinesMessage();
QString CounterRebuildFailedMessage();
// The document, or the line being changed or deleted, is no longer in the file (another workstation
// deleted it): nothing was written.
QString DocumentGoneMessage(ScreenLanguage language);
QString DocumentLineGoneMessage(ScreenLanguage language);
// A line command asked while the document has lines but none is shown chosen: the clerk chooses one
// first, since the command never guesses a line out of sight.
QString ChooseLineMessage(ScreenLanguage language);

enum class DocumentDeleteStatus {
    Deleted,    // header gone and counters rebuilt, committed together
    HasLines,   // lines left: nothing deleted
    NoDocument, // no such document: nothing deleted
    Failed,     // busy file or failed statement (counters included): rolled back
};
struct DocumentDeleteResult {
    DocumentDeleteStatus status = DocumentDeleteStatus::Failed;
    QString message;
};
// Deletes a document header that has no lines left and sets every running-number counter back to
// the highest number its series still holds, in one write frame. prefixes stand for the settings
// row's from mode 1 on (a window's copies); empty: the settings row's.
DocumentDeleteResult DeleteEmptyDocument(const QSqlDatabase &db, int mode, const QString &number,
                                         const std::vector<QString> &prefixes = {});
// The counter rebuild alone, in its own frame; false on failure.
bool RebuildCounters(const QSqlDatabase &db, const std::vector<QString> &prefixes = {});

} // namespace backoffice
