/*
 * Builds a row of captioned totals on a window, repeats it in a report's page foot, and keeps
 * chosen grid columns hidden. AddFiveTotals makes the labels and show fills them; AddFooterTotals
 * makes the printed elements, and SetFooterTotals later copies the labels' text into them. Both
 * footer functions need the same valueNames, as the elements are found by name.
 */
#include "reports/linereportparts.h"

#include "ui/commonwidgets.h"

#include <QAbstractItemModel>
#include <QGridLayout>
#include <QLabel>
#include <QTableView>

void KeepGridColumnsHidden(QTableView *grid, const QList<int> &columns) {
    auto hide = [grid, columns] {
        for (int c : columns)
            grid->setColumnHidden(c, true);
    };
    hide();
    // The grid must have its model before this call, since a model set later is not watched. With
    // grid as context, the connection ends when the grid is destroyed.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, hide);
}

// Stops at the shorter list; labels without an amount keep their text.
void FiveTotals::show(const QList<Money> &amounts, const QString &mask) {
    for (int i = 0; i < values.size() && i < amounts.size(); ++i)
        values.at(i)->setText(FormatMask(amounts.at(i), mask));
}

FiveTotals AddFiveTotals(QWidget *parent, QGridLayout *grid, const QStringList &captionNames,
                         const QStringList &valueNames, const QStringList &captions) {
    FiveTotals t;
    for (int i = 0; i < captionNames.size(); ++i) {
        QLabel *caption = NamedLabel(parent, captionNames.at(i).toLatin1().constData(), captions.value(i));
        QLabel *value = NamedLabel(parent, valueNames.at(i).toLatin1().constData(), QStringLiteral("0.00"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(110);
        grid->addWidget(caption, 0, 2 * i);
        grid->addWidget(value, 0, 2 * i + 1);
        t.captions << caption;
        t.values << value;
    }
    return t;
}

void AddFooterTotals(BandedReport &report, const QString &bandName, const QStringList &valueNames) {
    ReportBand &foot = report.addBand(bandName, BandKind::PageFooter, 30);
    // qMax avoids dividing by zero when there are no names. For a width of 500 and five names the
    // step is 100 and each element 95 wide, which leaves a gap.
    const double step = report.bandWidth() / qMax(1, int(valueNames.size()));
    // Each caption over its value, both the column's width: a caption and a seven-digit amount side by side
    // do not fit a fifth of the page.
    for (int i = 0; i < valueNames.size(); ++i) {
        foot.addLabel(valueNames.at(i) + QStringLiteral("_caption"), i * step, 1, QString(), step * 0.95,
                      Qt::AlignRight);
        foot.addLabel(valueNames.at(i), i * step, 15, QString(), step * 0.95, Qt::AlignRight);
    }
}

void SetFooterTotals(ReportBand &band, const QStringList &valueNames, const QStringList &captions,
                     const QList<QLabel *> &values) {
    for (int i = 0; i < valueNames.size(); ++i) {
        band.element(valueNames.at(i) + QStringLiteral("_caption")).text = captions.value(i);
        band.element(valueNames.at(i)).text = i < values.size() ? values.at(i)->text() : QString();
    }
}
