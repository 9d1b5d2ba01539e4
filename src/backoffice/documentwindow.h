#pragma once

#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"
#include <QPalette>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Small steps the sales-document and goods-receipt windows take alike; each window passes its own
// widgets and lookups.
namespace backoffice {

class DocumentSeries;
struct DocumentHeader;
struct DocumentParty;

// The Thai text on the Thai screen, the English one on the English screen, nothing on any other.
QString ByScreen(const char *thai, const char *english);
// A warning through the Prompter when there is anything to say.
void TellIfAny(const QString &text);

// Editing a stored document: its date may change, its number may not.
void OpenDateKeepNumber(QLineEdit *date, QLineEdit *number);

// A new document window: named, freed when closed, its menu item marked open; the window's column
// of panels comes back.
QVBoxLayout *StartDocumentWindow(QWidget *window, const QString &name, bool &openFlag);

// A document window opens only when its database answers; otherwise it goes again and nothing shows.
template <class Window> Window *ShowWhenConnected(Window *w, bool connected, QPointer<Window> &form) {
    if (!connected) {
        delete w;
        return nullptr;
    }
    form = w;
    ShowInFront(w);
    return w;
}

// Closing a document window frees its menu item and lets go of its series and its connection.
void CloseDocumentWindow(bool &openFlag, DocumentSeries &series, WindowConnection &connection, QCloseEvent *event);

// One colour of a widget's palette, the rest kept.
void PaintRole(QWidget *w, QPalette::ColorRole role, const QColor &c);

// The first, prior, next and last buttons of the browse row, each one move of the window.
// The number a navigator move goes to from the document on show: the series' first or last, or the
// one after or before; from an empty window, the last. Empty at either end; nothing when the read fails.
std::optional<QString> SeriesTarget(const DocumentSeries &series, NavigatorMove move, const QString &from);

void ConnectMoveButtons(QObject *context, const std::array<QPushButton *, 4> &buttons,
                        const std::function<void(NavigatorMove)> &move);

// When the shop asks for the party on a new document, the party picker opens, then the salesperson
// picker in sellerMode, and the focus goes to focusAfter.
void AskPartyAndSeller(const std::function<void()> &pickParty, const QString &sellerMode, QWidget *focusAfter);

// The same step with the party picker's own form: its mode is set to picking and it opens.
template <class Picker>
void AskPartyAndSeller(QString &partyMode, QPointer<Picker> &partyForm, const QString &sellerMode,
                       QWidget *focusAfter) {
    AskPartyAndSeller(
        [&] {
            partyMode = QStringLiteral("1");
            (partyForm = new Picker)->exec();
        },
        sellerMode, focusAfter);
}

// Each box shows the text at its place in texts, in the order given.
void ShowTexts(std::initializer_list<QLineEdit *> boxes, std::initializer_list<QString> texts);

// The header's credit term, salesperson, due date and customer order.
void ShowTermsAndSeller(const DocumentHeader &header, const QString &sellerName, QComboBox *terms, QComboBox *seller,
                        QLineEdit *dueDate, QLineEdit *order);

// Leaving an edit: the main page comes back, the edit-only buttons go dark, the browse buttons show
// and the line buttons light again.
void LeaveEditing(QStackedWidget *pages, QWidget *mainPage, std::initializer_list<QPushButton *> darkened,
                  std::initializer_list<QWidget *> shown, std::initializer_list<QPushButton *> lit);

// The party's address lines, zip, telephone and fax into the window's six boxes in that order.
void ShowPartyAddress(const DocumentParty &party, const std::array<QLineEdit *, 6> &boxes);

// A stored credit term shows as its entry of the list; a term that is no entry shows the first entry.
// The list's own signals stay quiet so showing a document changes nothing.
void ShowCreditTerm(QComboBox *terms, const QString &stored);

} // namespace backoffice
