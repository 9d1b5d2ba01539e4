#pragma once

#include "core/money.h"
#include "print/bandedreport.h"

#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QTableView;
class QWidget;

// Parts the line and stock report windows share: the row of five totals (amount, discount, after
// discount, VAT, net) shown on the page and printed in the layout's page foot.

// Hides those columns of grid, and hides them again whenever the grid's rows are replaced (replacing the
// rows resets the header, which shows every column again). Codes and amounts the grid click or the
// export reads stay in the grid without being shown.
void KeepGridColumnsHidden(QTableView *grid, const QList<int> &columns);

struct FiveTotals {
    QList<QLabel *> captions;
    QList<QLabel *> values;
    // Shows the five amounts with "###,###,##0.00"; an amount beyond range shows empty.
    void show(const QList<Money> &amounts, const QString &mask = QStringLiteral("###,###,##0.00"));
};
// captionNames and valueNames are the designer names, captions the Thai design texts.
FiveTotals AddFiveTotals(QWidget *parent, QGridLayout *grid, const QStringList &captionNames,
                         const QStringList &valueNames, const QStringList &captions);

// A page foot of the five totals: captions from the left, values at the right of each.
void AddFooterTotals(BandedReport &report, const QString &bandName, const QStringList &valueNames);
// Sets the footer's captions and values before it prints.
void SetFooterTotals(ReportBand &band, const QStringList &valueNames, const QStringList &captions,
                     const QList<QLabel *> &values);
