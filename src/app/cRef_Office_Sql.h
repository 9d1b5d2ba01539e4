#pragma once

#include "app/settingswindow.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The shop's own data in the settings row: name, tax number, address and contacts. Saving writes
// the row and ends the program, since the start-up reads these values for the main window and the
// printed documents.
class TRef_Office_Sql : public SettingsWindow {
    Q_OBJECT
public:
    explicit TRef_Office_Sql(QWidget *parent = nullptr);
    ~TRef_Office_Sql() override;

    // What the menu item does: a new window over parent, shown modeless; closing it only hides it.
    // editState() is "normal" after Cancel or a failed save.
    static TRef_Office_Sql *Open(QWidget *parent = nullptr);

    QTabWidget *RefSheet;
    QWidget *T_Office;
    QWidget *send_data;
    QLineEdit *Edit1;  // name
    QLineEdit *Edit13; // office number (shows OfficeNo; what is typed here is not saved)
    QLineEdit *Edit2;  // tax id
    QLineEdit *Edit3;  // address
    QLineEdit *Edit4;  // sub-district and district
    QLineEdit *Edit5;  // province
    QLineEdit *Edit6;  // postcode
    QLineEdit *Edit7;  // telephone
    QLineEdit *Edit8;  // fax
    QLineEdit *Edit9;  // e-mail
    QLabel *Image1;    // shop logo
    QLabel *Image3;    // help picture
    QPlainTextEdit *Memo2;
    QPushButton *Button2; // back to the company page

public slots:
    void RefSheetChange();
    void Button2Click();

protected:
    bool event(QEvent *e) override;
    void beginEdit() override;
    void cancelEdit() override;
    bool saveSettings() override;

private:
    void buildLayout();
    void FormCreate();
    void FormActivate();
    void applyCaptions();
    // Reads the row and shows it (the query's open); false when it cannot be read.
    bool openQuery();
    void setBoxesEditable(bool editable);
    QList<QLineEdit *> boxes() const;
};

namespace forms {
inline QPointer<TRef_Office_Sql> Ref_Office_Sql;
}
