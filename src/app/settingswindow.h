#pragma once

#include "ui/windowsupport.h"

#include <QString>
#include <QWidget>

class QFrame;
class QPushButton;

// A window over the settings row with the toolbar Edit, Cancel, Save and Exit. Outside an edit only
// Edit and Exit can be pressed, during one only Cancel and Save. Closing only hides the window and
// lets its connection go; the next activation opens it again.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    // "edit" during an edit.
    QString editState() const { return editState_; }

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

signals:
    // Saved settings take effect at the next start: the main window ends the program as its own
    // closing does (daily backup included).
    void endProgramForNewSettings();

protected:
    SettingsWindow(QWidget *parent, const QString &name);

    // What Edit opens beyond the toolbar (boxes made writable, values kept to compare).
    virtual void beginEdit() = 0;
    // What Cancel puts back.
    virtual void cancelEdit() = 0;
    virtual bool saveSettings() = 0;

    void setEditing(bool editing);
    // Lets the connection go and asks for the end of the program; a window without a main window
    // ends the program itself.
    void EndProgramForNewSettings();
    void closeEvent(QCloseEvent *e) override;

    WindowConnection Database1_{this};
    QString editState_;
};
