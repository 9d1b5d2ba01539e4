#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A framed list of choices whose item index is the digit stored in the settings row. A stored
// value that is none of the items leaves nothing chosen and is written back as it was read, so that
// opening and saving a settings window never changes what it could not show.
class SettingsRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    SettingsRadioGroup(const QString &name, const QString &caption, const QStringList &items,
                       QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const;
    int count() const;

    // Chooses the item of a stored digit ("0", "1" ...).
    void setStoredValue(const QVariant &value);
    // The chosen index as decimal text; the value as loaded when nothing is chosen.
    QVariant storedValue() const;

private:
    QButtonGroup *group_;
    QVBoxLayout *layout_;
    QVariant loaded_;
};

class QFrame;

// The toolbar of the settings windows: Edit, Cancel, Save and Exit.
struct SettingsToolbar {
    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton3 = nullptr; // edit
    QPushButton *SpeedButton6 = nullptr; // cancel
    QPushButton *SpeedButton8 = nullptr; // save
    QPushButton *SpeedButton2 = nullptr; // exit
    // Outside an edit only Edit and Exit can be pressed; during one only Cancel and Save.
    void setEditing(bool editing);
};
SettingsToolbar MakeSettingsToolbar(QWidget *owner);

// Makes the toolbar on window, hands its panel and buttons to the window's members of the same
// names and connects each button to the window's click handler of its name.
template <class Window> SettingsToolbar AttachSettingsToolbar(Window *window) {
    SettingsToolbar t = MakeSettingsToolbar(window);
    window->Panel1 = t.Panel1;
    window->SpeedButton3 = t.SpeedButton3;
    window->SpeedButton6 = t.SpeedButton6;
    window->SpeedButton8 = t.SpeedButton8;
    window->SpeedButton2 = t.SpeedButton2;
    QObject::connect(t.SpeedButton3, &QPushButton::clicked, window, &Window::SpeedButton3Click);
    QObject::connect(t.SpeedButton6, &QPushButton::clicked, window, &Window::SpeedButton6Click);
    QObject::connect(t.SpeedButton8, &QPushButton::clicked, window, &Window::SpeedButton8Click);
    QObject::connect(t.SpeedButton2, &QPushButton::clicked, window, &Window::SpeedButton2Click);
    return t;
}

// Saved company or system settings take effect at the next start: the program ends the way closing
// the main window ends it (daily backup included).
void EndProgramForNewSettings();
