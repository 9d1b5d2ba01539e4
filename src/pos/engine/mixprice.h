#pragma once

#include "core/money.h"
#include "trade/billtotals.h"
#include "trade/pricelevel.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class StatementCache;

// Mixed-sale groups: different products of one group (product.pro_mix) count towards one quantity,
// and every line of the group is priced by the step that quantity reaches. The steps are the group's
// row of scale_mix (pro_qty1 .. pro_qty3); the step prices are each product's own price1_mix ..
// price3_mix. Below the first step a line is priced by its own product's quantity levels (scale1 ..
// scale5 with pro_sprice, pro_sp2 .. pro_sp5) against that product's quantity in the bill.

struct MixSteps {
    std::array<Money, 3> from{}; // group quantity at which steps 1, 2 and 3 begin
};

// The product columns a repriced line needs.
struct MixProduct {
    std::array<Money, 3> stepPrice{};  // price1_mix .. price3_mix
    std::array<Money, 5> levelFrom{};  // scale1 .. scale5
    std::array<Money, 5> levelPrice{}; // pro_sprice, pro_sp2 .. pro_sp5
};

// The step (1 .. 3) a group quantity reaches; nothing below the first step.
std::optional<int> MixStep(Money groupQty, const MixSteps &steps);
// The unit price of a group line at a group quantity: the step price of its product, or below the
// first step the product's own level for productQty, each picked as every level price is
// (PriceAtLevel): a step price never set takes the nearest lower step that has a price, so a larger
// group quantity never costs more a unit; with no step price set up to the step reached, the line is
// priced by its own levels, as a line outside any group is. Below the product's first level no level
// applies and the line is sold at its ordinary price (pro_sprice).
Money MixUnitPrice(const MixProduct &product, Money groupQty, Money productQty, const MixSteps &steps);

// A group without a scale_mix row has every step at 0, so its lines reach the last step whatever the
// quantity: the product's price3_mix, or the nearest lower step price where it was never set. Nothing where
// no step price is set: such a line keeps the price it was sold at rather than being sold at 0.
std::optional<Money> GroupWithoutStepsPrice(const MixProduct &product);

// A quantity counted whole for the product levels: halves to the even neighbour (2.5 counts 2).
Money WholeQty(Money qty);

// The group's quantity in a bill: the sum of pro_qty of its lines, exact. Nothing on a read error.
std::optional<Money> MixQtyInBill(const QSqlDatabase &db, const QString &billNo, const QString &group,
                                  StatementCache *cache = nullptr);
// A product's quantity in a bill: its lines' pro_qty counted whole line by line. Nothing on an error.
std::optional<Money> ProductQtyInBill(const QSqlDatabase &db, const QString &billNo, const QString &proNo,
                                      StatementCache *cache = nullptr);
// The group's steps; nothing when the group has no row (or on a read error: *readFailed tells).
std::optional<MixSteps> ReadMixSteps(const QSqlDatabase &db, const QString &group, bool *readFailed = nullptr,
                                     StatementCache *cache = nullptr);

// The group of one line (by its auto id); empty for a line outside any group or a missing line.
std::optional<QString> GroupOfLine(const QSqlDatabase &db, qint64 lineAuto, StatementCache *cache = nullptr);
// The group of the bill's last line (in line order); empty when it has none or the bill no lines.
std::optional<QString> GroupOfLastLine(const QSqlDatabase &db, const QString &billNo, StatementCache *cache = nullptr);

struct MixBill {
    QString billNo;
    int billMode = 1;
    QString typeVat;
    Money cashDiscount;
};

enum class MixOutcome {
    Nothing,  // no group given, or no line of the groups had a price to change to
    Repriced, // lines and header rewritten and committed
    Failed,   // rolled back: lines and header keep their previous values
};

// Reprices, in one write frame, every line of the given groups in the bill (empty codes are skipped),
// then re-totals the bill and rewrites the header. A group without a scale_mix row prices its lines
// by GroupWithoutStepsPrice. Each line keeps its quantity, discount, cost and tax rate; its unit
// price, price, tax and total follow the new step.
MixOutcome RepriceMixGroups(const QSqlDatabase &db, const MixBill &bill, const QStringList &groups,
                            BillTotals *totals = nullptr, QString *error = nullptr, StatementCache *cache = nullptr);

// Shown when a repricing had to be rolled back (Thai whatever the screen language).
QString MixRepriceFailedMessage();
