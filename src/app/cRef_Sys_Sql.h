#pragma once

#include "app/settingswindow.h"
#include "core/settingsstore.h"
#include "ui/radiogroup.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The working options of the settings row: document prefixes, VAT, point-of-sale options,
// next-step hints and the cash-drawer port (also kept in the drawer side file). Saving ends the
// program; the options take effect at the next start.
class TRef_Sys_Sql : public SettingsWindow {
    Q_OBJECT
public:
    explicit TRef_Sys_Sql(QWidget *parent = nullptr);
    ~TRef_Sys_Sql() override;

    // What the menu item does: a new window over parent, shown modeless; closing it only hides it.
    static TRef_Sys_Sql *Open(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;     // the prefixes
    QLineEdit *Edit2;         // prefix1, sale without VAT
    QLineEdit *Edit3;         // prefix2, sale with VAT
    QLineEdit *Edit9;         // prefix3, purchase without VAT
    QLineEdit *Edit11;        // prefix4, purchase with VAT
    QLineEdit *Edit16;        // prefix5 and prefix6, purchase orders
    QLineEdit *Edit17;        // prefix7 and prefix8, quotations
    RadioGroup *RadioGroup10; // have_vat
    RadioGroup *RadioGroup6;  // type_vat
    RadioGroup *RadioGroup3;  // pos_pass
    RadioGroup *RadioGroup15; // auto_mix
    RadioGroup *RadioGroup7;  // pos_chk_stk
    RadioGroup *RadioGroup1;  // touch
    RadioGroup *RadioGroup2;  // skin_rent
    RadioGroup *RadioGroup12; // langque, not shown
    RadioGroup *RadioGroup16; // lang_bill, not shown
    RadioGroup *RadioGroup14; // skin_business, not shown
    RadioGroup *RadioGroup13; // fg_stock, not shown
    QGroupBox *GroupBoxDrawer;
    QComboBox *ComboBox1;  // drawer port 0..8
    QPlainTextEdit *Memo1; // not shown: the drawer file's text
    QLabel *Image3;        // help picture

protected:
    void beginEdit() override;
    void cancelEdit() override;
    bool saveSettings() override;

private:
    void buildLayout();
    void FormActivate();
    void applyCaptions();
    // announce: say so when the drawer file cannot be used (once, when the window is filled).
    void LoadSystemSettings(bool announce = false);
    QList<QLineEdit *> prefixBoxes() const;
    QList<QPair<const char *, RadioGroup *>> groups() const;

    SettingsRow row_; // as read at the first activation
    QStringList prefixesAtEdit_;
    QList<QLineEdit *> samples_;
    QList<QLabel *> prefixLabels_;
    QLabel *drawerLabel_ = nullptr;
};

namespace forms {
inline QPointer<TRef_Sys_Sql> Ref_Sys_Sql;
}
