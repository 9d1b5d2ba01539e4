#pragma once

#include "app/settingswidgets.h"
#include "core/settingsstore.h"
#include "ui/windowsupport.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The print options of the settings row: paper, preview or direct print, logo, date, lot numbers,
// amounts, code or item, the document layouts and the print offsets. The printing paths read the row
// at each print, so a save takes effect at the next print; the program keeps running.
// One window lives for the whole run, created hidden at start-up.
class TRef_Print : public QWidget {
    Q_OBJECT
public:
    explicit TRef_Print(QWidget *parent = nullptr);
    ~TRef_Print() override;

    // What the menu item does: shows the window made at start-up (made now if there is none).
    static TRef_Print *Open();

    QString editState() const { return editState_; }

    SettingsRadioGroup *RadioGroup2;  // line1: form or blank paper
    SettingsRadioGroup *RadioGroup4;  // view1: preview, print now, no printing
    SettingsRadioGroup *RadioGroup5;  // line4: logo
    SettingsRadioGroup *RadioGroup11; // hide_date
    SettingsRadioGroup *RadioGroup1;  // fg_sn
    SettingsRadioGroup *RadioGroup7;  // line2: amounts
    SettingsRadioGroup *RadioGroup6;  // view2: code or item
    SettingsRadioGroup *RadioGroup3;  // line5: back-office paper
    SettingsRadioGroup *RadioGroup8;  // line6: point-of-sale paper, not shown
    SettingsRadioGroup *RadioGroup9;  // pos_print, not shown
    QGroupBox *GroupBox2;             // bill offsets
    QLineEdit *Edit12;                // prn_top
    QLineEdit *Edit13;                // prn_left
    QGroupBox *GroupBox4;             // cheque offsets, not shown
    QLineEdit *Edit18;                // prn_c_top
    QLineEdit *Edit19;                // prn_c_left
    QPlainTextEdit *Memo1;            // not shown: the drawer file's text
    QLabel *Image3;                   // help picture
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
    // Reads the row (Table4) again; false when it cannot be read.
    bool reopenRow();
    void ShowPrintSettings();
    bool SavePrintSettings();

    SettingsToolbar toolbar_;
    WindowConnection Database1_{this};
    SettingsRow row_;
    QString editState_;
    QLabel *topLabel_ = nullptr;
    QLabel *leftLabel_ = nullptr;
    QLabel *chequeTopLabel_ = nullptr;
    QLabel *chequeLeftLabel_ = nullptr;
};

namespace forms {
inline QPointer<TRef_Print> Ref_Print;
}
