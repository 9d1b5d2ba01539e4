#pragma once

#include "core/users.h"
#include "ui/radiogroup.h"
#include "ui/windowsupport.h"

#include <QGroupBox>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

// The users window: every user logs in here; an administrator also adds, edits and deletes
// users and ticks their rights. Freed when closed.
class Tpassword_advance : public QWidget {
    Q_OBJECT
public:
    explicit Tpassword_advance(QWidget *parent = nullptr);
    ~Tpassword_advance() override;

    // Login panel
    QFrame *Panel1;
    QLineEdit *Edit1;     // login name
    QLineEdit *Edit2;     // password
    QPushButton *Button1; // login
    QLabel *Label3;       // the delivered administrator's login name
    QLabel *Label8;       // and password
    QLabel *Label9;       // greeting
    QLabel *Label14;      // salesperson
    QPushButton *Button2; // go to work (close)
    QPushButton *Button3; // logout
    QLabel *Image3;       // help picture, opens the manual page

    // Users panel (administrators only)
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QFrame *Panel2;
    QLineEdit *Edit7;                                    // staff code
    QLineEdit *Edit9;                                    // staff name
    QLineEdit *Edit4;                                    // login name
    QLineEdit *Edit5;                                    // password
    QLineEdit *Edit6;                                    // password again
    RadioGroup *RadioGroup2;                             // user type
    QLabel *Label7;                                      // rights heading
    std::array<QCheckBox *, kRightsCount> rightsBoxes{}; // CheckBox1 .. CheckBox30
    QCheckBox *CheckBox51;                               // select all
    QPushButton *Button8;                                // staff search
    QPushButton *Button10;                               // add
    QPushButton *Button5;                                // edit
    QWidget *DBNavigator1;                               // previous / next user
    QToolButton *navPrior;
    QToolButton *navNext;
    QPushButton *Button4;  // delete
    QPushButton *Button11; // print (nothing to print)
    QPushButton *Button6;  // save
    QPushButton *Button7;  // cancel
    QLabel *Image1;        // help picture

    // Staff search panel
    QFrame *Panel4;
    QLineEdit *Edit8;        // search text
    RadioGroup *RadioGroup1; // by code / by name
    QTableView *DBGrid1;
    QPushButton *Button9; // back

    // The users list and its current row (-1 when empty).
    const std::vector<UserRow> &users() const { return users_; }
    int currentRow() const { return current_; }
    QString editState() const { return editState_; }
    void moveToRow(int row); // as the navigator does

public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void DataSource1DataChange();
    void Button10Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button4Click();
    void Button8Click();
    void Button9Click();
    void Edit8Enter();
    // Enter on the staff code in an Add or Edit: the staff name of that code into the name box.
    void Edit7Enter();
    void RadioGroup1Click();
    void CheckBox51Click();
    void Image3Click();
    void Image1Click() {}
    void Button11Click() {}

signals:
    // A user's rights open or close this main-menu item.
    void menuItemRight(const QString &item, bool enabled);
    // Logout: every rights-bound menu item closes until the next login.
    void loggedOut();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLoginPanel();
    void buildUsersPanel();
    void buildSearchPanel();
    void applyScreenCaptions();
    static QString selectAllCaption(bool select);
    bool reloadUsers(QString *error = nullptr);
    void ApplyUserRights();
    void ClearRightsBoxes();
    void EnterEditState();
    void EnterBrowseState();
    void setRightsBoxes(bool ticked);
    UserInput typedUser() const;
    // A message with a Thai and an English text; the Lao screen has none.
    // A message in the screen language; none where the text is empty.
    void say(const QString &thai, const QString &english, const QString &lao);
    static QString cannotProcess();
    int indexOfRowId(qint64 rowId) const;

    WindowConnection Database1{this};
    std::vector<UserRow> users_;
    int current_ = -1;
    std::vector<StaffEntry> staff_;
    QStandardItemModel *staffModel_ = nullptr;
    QString editState_ = QStringLiteral("normal");
    qint64 editRowId_ = 0; // the row on which Edit was pressed
    QString editPerNo_;
    QString editLogin_;
    int selectAllToggle_ = 1;
};

namespace forms {
inline QPointer<Tpassword_advance> password_advance;
}
