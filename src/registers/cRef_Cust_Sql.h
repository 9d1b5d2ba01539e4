#pragma once

#include "registers/cregister.h"

#include <QPointer>

// The customer and member register over the table customer. Code "0" is the walk-in cash customer
// of the sale windows: it can be neither deleted nor renumbered.
class TRef_Cust_Sql : public TRegisterWindow {
    Q_OBJECT
public:
    explicit TRef_Cust_Sql(QWidget *parent = nullptr);

    QComboBox *Combobox2 = nullptr; // grade picker
    QPushButton *Button3 = nullptr; // picture
    QPushButton *Button5 = nullptr; // envelope
    QLabel *Image1 = nullptr;       // member picture
    QLabel *Label19 = nullptr;      // the member picture's file name
    QWidget *PicturePage = nullptr;
    QLabel *Image2 = nullptr;       // the chosen picture, before it is used
    QPushButton *Button1 = nullptr; // back without the picture
    QPushButton *Button2 = nullptr; // back using the picture

public slots:
    void SpeedButton5Click(); // Add with the next code
    void Button3Click();
    void Button1Click();
    void Button2Click();
    void Combobox2Change(int index);
    void DBEdit7Exit();
    void SpeedButton9Click(); // member card preview
    void Button5Click();      // envelope preview

protected:
    void applyLanguageCaptions() override;
    void writeAddDefaults() override;
    void onEditStarted() override;
    bool checkBeforeSave() override;
    void showRecordExtras() override;
    bool pickFlagSet() const override;
    void onCancelled() override;
    void onBoxLeft(const QString &name) override;
    void setBoxesEditable(bool editable) override;

private:
    void loadMemberPicture(const QString &file);
    QString chosenPicture_;
};

namespace forms {
inline QPointer<TRef_Cust_Sql> Ref_Cust_Sql;
}
