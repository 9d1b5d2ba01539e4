#pragma once

#include "core/database.h"
#include "core/statementcache.h"

#include <QPointer>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QLineEdit;
class QPoint;
class QRect;
class QSize;
class QWidget;

// A window's own connection to the database of cglobal::DatabasePath, named after the window and
// opened when first needed (again after a failure or a close), with the statements its line work
// prepares once and runs for every line.
class WindowConnection {
public:
    explicit WindowConnection(const QWidget *owner) : owner_(owner) {}
    ~WindowConnection();
    WindowConnection(const WindowConnection &) = delete;
    WindowConnection &operator=(const WindowConnection &) = delete;

    // Opens the connection unless it is open; a failure is left to the caller (see error()).
    bool open();
    // The same, but a failure is told to the user and forgotten, so that the next call tries anew.
    bool ensure();
    bool isOpen() const { return connection_ && connection_->isOpen(); }
    QSqlDatabase db() const;
    // Why the last opening failed.
    QString error() const;
    // The prepared statements of the open connection (nullptr while it is not open); they go with it.
    StatementCache *statements() const;
    void close();

private:
    const QWidget *owner_;
    std::unique_ptr<DbConnection> connection_;
    mutable std::unique_ptr<StatementCache> statements_; // on connection_: goes first
};

// Runs run once, at the window's first activation, before the window itself handles the event.
void AtFirstActivation(QWidget *window, std::function<void()> run);
// The same, at whichever comes first: the window's first showing or its first activation.
void AtFirstShowOrActivation(QWidget *window, std::function<void()> run);

// Shows a window the menu opens in front of the others, with the focus.
void ShowInFront(QWidget *window);

// What the menu item of a window made anew at each opening does: a new window over parent, kept in
// its form variable and shown in front.
template <class Window> Window *OpenNewWindow(QPointer<Window> &form, QWidget *parent) {
    auto *w = new Window(parent);
    form = w;
    ShowInFront(w);
    return w;
}

// The frame the window manager put around a shown window, as the platform tells it now. The widget's
// own frameGeometry() is taken at its last move or resize and misses a frame told after those.
QRect WindowFrame(const QWidget *window);

// The room a window has on its screen: the screen less the desktop's panels and a title bar.
QSize RoomOnScreen(const QWidget *window);
// Sizes window to wanted, or to the room on its screen where that is smaller, and centres it there.
void FitOnScreen(QWidget *window, const QSize &wanted);

// Where a window's frame of frameSize (title bar and borders included) goes on the available area of
// a screen: at the design position when the whole frame fits there, else moved the least that makes it
// fit; a frame larger than the area starts at the area's top left, so the title bar and the close box
// are always on the screen.
QPoint FramePlacement(const QRect &available, const QPoint &design, const QSize &frameSize);
// Places window at its design position on its screen by that rule, sized within the room there. The
// frame is reckoned with a title bar until the window is shown; at its first showing, once the real
// frame is known, it is placed again.
void PlaceOnScreen(QWidget *window, const QPoint &design);
// Places window in the middle of the free area of its screen, frame included, as PlaceOnScreen does.
void CentreOnScreen(QWidget *window);
// FitOnScreen at a design position: sized to wanted within the room, then placed as PlaceOnScreen.
void FitOnScreen(QWidget *window, const QSize &wanted, const QPoint &design);

// Widens a shown window towards width, as far as the room on its screen allows, and moves it the least
// that keeps its frame on the screen; a window already as wide is left as it is.
void WidenOnScreen(QWidget *window, int width);
// The same towards height: a shown window grows taller as far as the room on its screen allows.
void HeightenOnScreen(QWidget *window, int height);

// Keeps a line edit wide enough to show sample whole (its frame and inner margins included), however
// its layout is squeezed.
void KeepRoomForText(QLineEdit *box, const QString &sample);
// The same for the longest province names of Thailand and Laos, in Thai, Lao and English.
void KeepRoomForProvince(QLineEdit *box);

// Shows the picture file (AppFolder + name, any letter case) in label; a missing or unreadable
// picture leaves the label empty.
void ShowPicture(QLabel *label, const QString &name);

// Most windows of this group show their English texts on the English screen and Thai on any other.
bool EnglishScreen();
QString ThaiOrEnglish(const char *thai, const char *eng);
QStringList ThaiOrEnglish(std::initializer_list<const char *> thai, std::initializer_list<const char *> eng);
// A message in Thai or English, as ThaiOrEnglish picks; the Lao screen gets none.
void SayThaiOrEnglish(const char *thai, const char *eng);
