/*
 * Applies one state's settings from a table to the named widgets of a window, row by row in table
 * order, so that a later row for the same control and aspect wins.
 */
#include "ui/uistates.h"

#include <QWidget>

UiSetting UiSettingOf(const UiStateRow &row, int state) {
    switch (state) {
    case 1:
        return row.state1;
    case 4:
        return row.state4;
    case 5:
        return row.state5;
    default:
        return UiSetting::Keep;
    }
}

void ApplyUiState(QWidget *window, const std::vector<UiStateRow> &table, int state,
                  const std::function<bool(const QString &control)> &byMode) {
    for (const UiStateRow &row : table) {
        const UiSetting s = UiSettingOf(row, state);
        if (s == UiSetting::Keep)
            continue;
        QWidget *w = window->findChild<QWidget *>(QLatin1String(row.control));
        if (!w)
            continue;
        // byMode is called only for a ByMode row whose control was found; the other rows are
        // decided by the table alone.
        const bool on = s == UiSetting::ByMode ? byMode(QLatin1String(row.control)) : s == UiSetting::On;
        if (row.aspect == UiAspect::Enabled)
            w->setEnabled(on);
        else
            w->setVisible(on);
    }
}
