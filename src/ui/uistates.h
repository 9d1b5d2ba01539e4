#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// A document window's toolbar states as a table: for each control, what each state does to it.
// The sales-document and goods-receipt windows each keep their own table and apply it alike.
enum class UiSetting { Keep, Off, On, ByMode };
enum class UiAspect { Enabled, Visible };
struct UiStateRow {
    const char *control; // the component's designer name
    UiAspect aspect;
    UiSetting state1; // header being added or edited
    UiSetting state4; // after cancel or document deletion
    UiSetting state5; // after header save
};

// The setting of row in state (1, 4 or 5; any other state keeps everything).
UiSetting UiSettingOf(const UiStateRow &row, int state);

// Sets the controls of window (found by name) as the table says for state; byMode answers for the
// controls that follow the window's document mode.
void ApplyUiState(QWidget *window, const std::vector<UiStateRow> &table, int state,
                  const std::function<bool(const QString &control)> &byMode);
