#pragma once

#include "app/settingswidgets.h"
#include "core/settingsstore.h"
#include "ui/windowsupport.h"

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
class TRef_Sys_Sql : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Sys_Sql(QWidget *parent = nullptr);
    ~TRef_Sys_Sql() override;

    // What the menu item does: a new window, shown modeless; closing it only hides it.
    static TRef_Sys_Sql *Open();

    QString editState() const { return editState_; }

    QGroupBox *GroupBox1;             // the prefixes
    QLineEdit *Edit2;                 // prefix1, sale without VAT
    QLineEdit *Edit3;                 // prefix2, sale with VAT
    QLineEdit *Edit9;                 // prefix3, purchase without VAT
    QLineEdit *Edit11;                // prefix4, purchase with VAT
    QLineEdit *Edit16;                // prefix5 and prefix6, purchase orders
    QLineEdit *Edit17;                // prefix7 and prefix8, quotations
    SettingsRadioGroup *RadioGroup10; // have_vat
    SettingsRadioGroup *RadioGroup6;  // type_vat
    SettingsRadioGroup *RadioGroup3;  // pos_pass
    SettingsRadioGroup *RadioGroup15; // auto_mix
    SettingsRadioGroup *RadioGroup7;  // pos_chk_stk
    SettingsRadioGroup *RadioGroup1;  // touch
    SettingsRadioGroup *RadioGroup2;  // skin_rent
    SettingsRadioGroup *RadioGroup12; // langque, not shown
    SettingsRadioGroup *RadioGroup16; // lang_bill, not shown
    SettingsRadioGroup *RadioGroup14; // skin_business, not shown
    SettingsRadioGroup *RadioGroup13; // fg_stock, not shown
    QGroupBox *GroupBoxDrawer;
    QComboBox *ComboBox1;  // drawer port 0..8
    QPlainTextEdit *Memo1; // not shown: the drawer file's text
    QLabel *Image3;        // help picture
    QFrame *Panel1;
    QPushButton *SpeedButton3; // edit
    QPushButton *SpeedButton6; // cancel
    QPushButton *SpeedButton8; // save
    QPushButton *SpeedButton2; // exit

public slots:
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton2Click();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildLayout();
    void FormActivate();
    void applyCaptions();
    // announce: say so when the drawer file cannot be used (once, when the window is filled).
    void LoadSystemSettings(bool announce = false);
    bool SaveSystemSettings();
    QList<QLineEdit *> prefixBoxes() const;
    QList<QPair<const char *, SettingsRadioGroup *>> groups() const;

    SettingsToolbar toolbar_;
    WindowConnection Database1_{this};
    SettingsRow row_; // as read at the first activation
    QString editState_;
    QStringList prefixesAtEdit_;
    QList<QLineEdit *> samples_;
    QList<QLabel *> prefixLabels_;
    QLabel *drawerLabel_ = nullptr;
};

namespace forms {
inline QPointer<TRef_Sys_Sql> Ref_Sys_Sql;
}
