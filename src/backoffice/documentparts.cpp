/*
 * Gives the document windows their common steps as free functions that work on the widgets, flags
 * and series passed in, so no window state is kept here. A window starts with its name,
 * delete-on-close and open flag, and closing undoes this by clearing the flag, the series and the
 * connection. Between the two, the functions turn navigator buttons into document numbers, put
 * header values into boxes and switch the pages and buttons when editing ends. The salesperson
 * picker gets its mode through a shared variable, which has to be set before the dialog is built.
 */
#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/documentseries.h"
#include "backoffice/engine/receipttotals.h"
#include "backoffice/pageoverlay.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "registers/cRef_Sale_Sql.h"
#include "ui/clerkkeys.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace cglobal;

// The parts the sales document, the delivery note and the goods receipt windows share, apart from the window
// they stand in.

namespace backoffice {

// Gives an empty string for a language other than Thai or English. TellIfAny skips empty texts, so
// a message built this way is simply not shown there.
QString ByScreen(const char *thai, const char *english) {
    if (Language == ScreenLanguage::Thai)
        return QString::fromUtf8(thai);
    if (Language == ScreenLanguage::English)
        return QString::fromUtf8(english);
    return QString();
}

void TellIfAny(const QString &text) {
    if (!text.isEmpty())
        prompter().warning(text);
}

// The window deletes itself when closed, so it must be created with new. The flag is held by the
// caller and has to outlive the window.
QVBoxLayout *StartDocumentWindow(QWidget *window, const QString &name, bool &openFlag) {
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    openFlag = true;
    return new QVBoxLayout(window);
}

void CloseDocumentWindow(bool &openFlag, DocumentSeries &series, WindowConnection &connection, QCloseEvent *event) {
    openFlag = false;
    series = DocumentSeries();
    connection.close();
    event->accept();
}

// Does nothing unless the AskPartyOnAdd setting is "1". The customer is asked for before the
// salesperson, and focus is set after both dialogs, which would otherwise have the last word on
// it.
void AskPartyAndSeller(const std::function<void()> &pickParty, const QString &sellerMode, QWidget *focusAfter) {
    if (AskPartyOnAdd != QLatin1String("1"))
        return;
    pickParty();
    PickSalesperson(sellerMode);
    focusAfter->setFocus();
}

void PickSalesperson(const QString &sellerMode) {
    SaleLookupMode = sellerMode;
    (forms::Ref_Sale_Sql = new TRef_Sale_Sql)->exec();
}

QStandardItem *ReadOnlyCell(const QString &text) {
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

void PaintRole(QWidget *w, QPalette::ColorRole role, const QColor &c) {
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

// Next and Prior need a number to start from; with none shown, both go to the last document. An
// empty result means there is nowhere to move.
std::optional<QString> SeriesTarget(const DocumentSeries &series, NavigatorMove move, const QString &from) {
    switch (move) {
    case NavigatorMove::First:
        return series.first();
    case NavigatorMove::Last:
        return series.last();
    case NavigatorMove::Next:
        return from.isEmpty() ? series.last() : series.after(from);
    case NavigatorMove::Prior:
        return from.isEmpty() ? series.last() : series.before(from);
    }
    return std::nullopt;
}

// The buttons must come in the order First, Prior, Next, Last, since they are paired with the
// moves by position. The connections end when the context object is destroyed.
void ConnectMoveButtons(QObject *context, const std::array<QPushButton *, 4> &buttons,
                        const std::function<void(NavigatorMove)> &move) {
    const NavigatorMove moves[] = {NavigatorMove::First, NavigatorMove::Prior, NavigatorMove::Next,
                                   NavigatorMove::Last};
    // The move is captured by value because the array is gone once this function returns.
    for (int i = 0; i < 4; ++i)
        QObject::connect(buttons[i], &QPushButton::clicked, context, [move, m = moves[i]] { move(m); });
}

// Pairs boxes and texts by position, so both lists must have the same length. The assertion checks
// this in debug builds only.
void ShowTexts(std::initializer_list<QLineEdit *> boxes, std::initializer_list<QString> texts) {
    Q_ASSERT(boxes.size() == texts.size());
    auto text = texts.begin();
    for (QLineEdit *box : boxes)
        box->setText(*text++);
}

void ShowTermsAndSeller(const DocumentHeader &header, const QString &sellerName, QComboBox *terms, QComboBox *seller,
                        QLineEdit *dueDate, QLineEdit *order) {
    ShowCreditTerm(terms, header.custCre);
    seller->setEditText(sellerName);
    dueDate->setText(header.dueDate);
    order->setText(header.refOrder);
}

// Disabling runs before enabling, so a button named in both lists ends up enabled.
void LeaveEditing(QStackedWidget *pages, QWidget *mainPage, std::initializer_list<QPushButton *> darkened,
                  std::initializer_list<QWidget *> shown, std::initializer_list<QPushButton *> lit) {
    pages->setCurrentWidget(mainPage);
    for (QPushButton *b : darkened)
        b->setEnabled(false);
    for (QWidget *w : shown)
        w->show();
    for (QPushButton *b : lit)
        b->setEnabled(true);
}

// The boxes must follow the order of the array below: three address lines, zip, telephone, fax.
void ShowPartyAddress(const DocumentParty &party, const std::array<QLineEdit *, 6> &boxes) {
    const QString address[] = {party.add1, party.add2, party.add4, party.zip, party.tel, party.fax};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(address[i]);
}

namespace {

// The characters of a salesperson's name the salesperson box has room for, in the width of a Latin letter.
constexpr int SellerNameRoom = 14;

} // namespace

void KeepRoomForHeaderValues(const HeaderValueBoxes &boxes) {
    KeepRoomForText(boxes.number, QStringLiteral("WWWW0000000"));
    KeepRoomForText(boxes.taxId, QStringLiteral("0000000000000"));
    // Most parties' branch is their head office; a Lao shop writes the same in Lao.
    KeepRoomForText(boxes.branch, QStringLiteral("สำนักงานใหญ่"));
    KeepRoomForText(boxes.branch, QStringLiteral("ສຳນັກງານໃຫຍ່"));
    for (QLineEdit *phone : boxes.phones)
        KeepRoomForText(phone, QStringLiteral("000-0000-0000"));
    for (QLineEdit *date : boxes.dates)
        KeepRoomForText(date, QStringLiteral("00/00/0000"));
    KeepRoomForProvince(boxes.province);
    // Room for a name of common length; a longer one shows from its start.
    boxes.seller->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    boxes.seller->setMinimumContentsLength(SellerNameRoom);
}

// The stored term is a position in the list, kept as text. With five terms, "3" selects index 3,
// while "", "x", "-1" and "5" fall back to index 0.
void ShowCreditTerm(QComboBox *terms, const QString &stored) {
    bool whole = false;
    const int term = stored.toInt(&whole);
    // Keeps the combo box from signalling, so showing a stored term isn't taken for the user
    // choosing one.
    const QSignalBlocker quiet(terms);
    terms->setCurrentIndex(whole && term >= 0 && term < terms->count() ? term : 0);
}

} // namespace backoffice
