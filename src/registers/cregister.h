#pragma once

#include "ui/windowsupport.h"

#include "core/database.h"
#include "registers/engine/registercontroller.h"

#include <QHash>
#include <QPoint>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QComboBox;
class QEventLoop;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The register window the customer, staff and supplier registers share: a record page of plain
// boxes over one table, a toolbar with the states normal/add/edit, a navigator and a search panel.
// Each register is a thin subclass that lays out its boxes and names its texts; the work is done by
// a RegisterController on the window's own connection.
//
// Opened from the menu it is shown modeless; a document window opens it as a picker with exec()
// after setting the register's lookup flag, and the register hands its current row back when it
// closes (CloseRegisterPick).
class TRegisterWindow : public QWidget {
    Q_OBJECT
public:
    ~TRegisterWindow() override;

    // Shows the window application-modal and returns once it has closed (it frees itself then).
    void exec();

    RegisterController *controller() const { return controller_.get(); }
    QString RegisterEditMode() const;
    QString EditCode() const;
    bool setUpRunning() const { return setUpRunning_; }
    // A record box by its designer name.
    QWidget *box(const QString &name) const { return boxes_.value(name); }
    QString boxText(const QString &name) const;
    void setBoxText(const QString &name, const QString &text);

    QTabWidget *RefSheet = nullptr;
    QWidget *Customer = nullptr; // the record page
    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;  // Add
    QPushButton *SpeedButton5 = nullptr;  // Add Auto (customer only)
    QPushButton *SpeedButton3 = nullptr;  // Edit
    QPushButton *SpeedButton4 = nullptr;  // Delete
    QPushButton *SpeedButton11 = nullptr; // Refresh
    QPushButton *SpeedButton6 = nullptr;  // Cancel
    QPushButton *SpeedButton2 = nullptr;  // Exit, or "Use Data" as a picker
    QPushButton *SpeedButton9 = nullptr;  // member card (customer only; hidden in the others)
    QWidget *DBNavigator1 = nullptr;      // children nbFirst, nbPrior, nbNext, nbLast
    QPushButton *Button8 = nullptr;       // Save
    QPushButton *BitBtn1 = nullptr;       // "?": opens the search panel
    QFrame *Panel3 = nullptr;             // search panel
    QLabel *Label45 = nullptr;            // search prompt
    QLineEdit *Edit101 = nullptr;         // search box
    QTableView *DBGrid1 = nullptr;        // search list
    QGroupBox *RadioGroup1 = nullptr;     // search order; buttons RadioGroup1_0, _1 (, _2)
    QPushButton *Button4 = nullptr;       // Back from the search panel
    QLabel *Image3 = nullptr;             // help picture

public slots:
    void SpeedButton1Click();  // Add
    void SpeedButton3Click();  // Edit
    void SpeedButton4Click();  // Delete
    void SpeedButton11Click(); // Refresh
    void SpeedButton6Click();  // Cancel
    void Button8Click();       // Save
    void BitBtn1Click();       // open the search panel
    void Button4Click();       // Back from the search panel
    void RadioGroup1Click(int order);
    // Leaving the code box in the add state: the duplicate test.
    void CodeBoxExit();

protected:
    struct Texts {
        QString titleTh, titleEn, titleLo;
        QString emptyCodeTh, emptyCodeEn;
        QString cannotSaveTh, cannotSaveEn;
        QString duplicateTh, duplicateEn;
        QString creditTh, creditEn;               // refused credit term
        QStringList ordersTh, ordersEn, ordersLo; // search orders
        QStringList gridTh, gridEn, gridLo;       // search list column titles
    };

    TRegisterWindow(const RegisterDescription &description, const QString &objectName, QWidget *parent);

    // Builds the common parts; the subclass then adds its boxes with addRow and calls finishLayout.
    void buildCommon(const QSize &size, const QPoint &searchPlace);
    void finishLayout();
    // A labelled row of the record page; hint is an optional second label after the box.
    void addRow(const QString &labelName, const QString &caption, QWidget *boxWidget, const QString &hintName = {},
                const QString &hintCaption = {});
    QLineEdit *lineBox(const QString &name);
    QLabel *label(const QString &name) const;
    void setCaption(const QString &name, const QString &en, const QString &lo);
    // Captions that read the same on the English and the Lao screen: pairs of label and text.
    void setCaptions(std::initializer_list<std::pair<const char *, const char *>> captions);
    // The rows the customer and supplier registers share, from the code down to the fax number.
    void addPartyRows(const QString &codeCaption, const QString &nameCaption);
    // The English captions of those rows and of the credit and group rows after them.
    void setPartyCaptions();
    // The credit-term box DBComboBox1 and its row.
    QComboBox *addCreditRow(const QStringList &entries);
    // What a new customer or supplier starts with: the head office, no discount, the first term.
    void writePartyDefaults();

    // The set-up of the pattern: connection, help picture, browse state, exit caption, Table1.
    void setUp();
    void fitWidthToContent();
    void fitHeightToContent();
    void showRecord();
    void setBrowseState();
    void setEditState();
    void setToolbarEditing(bool editing);
    virtual void setBoxesEditable(bool editable);
    // The text by screen language: Thai, English, Lao; a message without Lao text is not shown.
    static QString caption(const QString &th, const QString &en, const QString &lo);
    static void say(const QString &th, const QString &en);

    // Hooks of the registers.
    virtual void applyLanguageCaptions() = 0;
    virtual void writeAddDefaults() {}
    virtual void onEditStarted() {}
    // Refuses a credit term or other typed value before writing; the register shows its message.
    virtual bool checkBeforeSave() { return true; }
    virtual void showRecordExtras() {}
    virtual bool pickFlagSet() const = 0;
    virtual void onCancelled() {}
    virtual void onBoxLeft(const QString &) {}
    virtual QString creditBoxText() const;
    virtual void setCreditBoxText(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    const RegisterDescription &desc_;
    Texts texts_;
    QStringList enterOrder_;            // Enter moves along these boxes
    QHash<QString, QString> enterJump_; // Enter in a box that leaves the order goes here ("Button8": Save)
    QStringList alwaysEditable_;        // boxes a user may type into while browsing
    QString creditBox_;                 // the credit-term box, when the register has one
    QString creditNext_;                // where the credit-term box passes the focus while browsing
    QString afterCreditChosen_;         // where choosing a credit term moves the focus
    QGridLayout *recordLayout_ = nullptr;
    int recordRows_ = 0;
    QHash<QString, QWidget *> boxes_;

private:
    void numberBoxesToZero();
    QHash<QString, QString> typedValues() const;
    void fillSearchList(int order);
    void locateInList(const QString &prefix);
    void copyListValueToSearchBox(int row);
    void enterPressed(const QString &boxName);
    QString boxNameOf(QObject *watched) const;

    WindowConnection connection_{this};
    std::unique_ptr<RegisterController> controller_;
    QStandardItemModel *listModel_ = nullptr;
    QList<QStringList> list_;
    int searchOrder_ = 1;
    QButtonGroup *orderGroup_ = nullptr;
    QPoint searchPlace_;
    bool setUpRunning_ = false;
    bool closed_ = false;
    QEventLoop *loop_ = nullptr;
};
