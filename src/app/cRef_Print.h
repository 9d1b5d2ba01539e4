#pragma once

#include "app/settingswindow.h"
#include "core/settingsstore.h"
#include "ui/radiogroup.h"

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
class TRef_Print : public SettingsWindow {
    Q_OBJECT
public:
    explicit TRef_Print(QWidget *parent = nullptr);
    ~TRef_Print() override;

    // What the menu item does: shows the window made at start-up (made now over parent if there is none).
    static TRef_Print *Open(QWidget *parent = nullptr);

    RadioGroup *RadioGroup2;  // line1: form or blank paper
    RadioGroup *RadioGroup4;  // view1: preview, print now, no printing
    RadioGroup *RadioGroup5;  // line4: logo
    RadioGroup *RadioGroup11; // hide_date
    RadioGroup *RadioGroup1;  // fg_sn
    RadioGroup *RadioGroup7;  // line2: amounts
    RadioGroup *RadioGroup6;  // view2: code or item
    RadioGroup *RadioGroup3;  // line5: back-office paper
    RadioGroup *RadioGroup8;  // line6: point-of-sale paper, not shown
    RadioGroup *RadioGroup9;  // pos_print, not shown
    QGroupBox *GroupBox2;     // bill offsets
    QLineEdit *Edit12;        // prn_top
    QLineEdit *Edit13;        // prn_left
    QGroupBox *GroupBox4;     // cheque offsets, not shown
    QLineEdit *Edit18;        // prn_c_top
    QLineEdit *Edit19;        // prn_c_left
    QPlainTextEdit *Memo1;    // not shown: the drawer file's text
    QLabel *Image3;           // help picture

protected:
    void beginEdit() override;
    void cancelEdit() override;
    bool saveSettings() override;

private:
    void buildLayout();
    void FormActivate();
    void applyCaptions();
    // Reads the row (Table4) again; false when it cannot be read.
    bool reopenRow();
    void ShowPrintSettings();

    SettingsRow row_;
    QLabel *topLabel_ = nullptr;
    QLabel *leftLabel_ = nullptr;
    QLabel *chequeTopLabel_ = nullptr;
    QLabel *chequeLeftLabel_ = nullptr;
};

namespace forms {
inline QPointer<TRef_Print> Ref_Print;
}
