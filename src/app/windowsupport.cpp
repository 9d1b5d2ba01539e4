/*
 * Gives windows their shared services: a database connection opened on demand, functions that run
 * once at the first show or activation, and helpers for pictures and for texts in the chosen
 * language. A window calls open() or ensure() before db(), because db() never opens anything
 * itself. The two AtFirst functions rest on one event filter that removes itself after its first
 * matching event.
 */
#include "app/windowsupport.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "core/sidefiles.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

// Opens lazily, and replaces a connection that is closed, so each call after a failure tries
// again. The failed connection is kept, which lets error() tell the reason.
bool WindowConnection::open() {
    if (!connection_ || !connection_->isOpen())
        connection_ = std::make_unique<DbConnection>(owner_->objectName(), cglobal::DatabasePath);
    return connection_->isOpen();
}

// Like open(), but the user is told. The message is read before reset() drops the failed
// connection, so error() is empty after a false return.
bool WindowConnection::ensure() {
    if (open())
        return true;
    prompter().warning(connection_->error());
    connection_.reset();
    return false;
}

// Without a connection this is a default QSqlDatabase, which is not valid.
QSqlDatabase WindowConnection::db() const {
    return connection_ ? connection_->db() : QSqlDatabase();
}

QString WindowConnection::error() const {
    return connection_ ? connection_->error() : QString();
}

namespace {

// Watches its window for the first of some events; runs once, then goes.
class FirstEventHook : public QObject {
public:
    // The window is the parent, so a hook whose event never comes is freed with it.
    FirstEventHook(QWidget *window, std::initializer_list<QEvent::Type> types, std::function<void()> run)
        : QObject(window), types_(types), run_(std::move(run)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!types_.contains(event->type()))
            return false;
        // Removed before run(), so that a show or activation caused by run() cannot start it a
        // second time.
        watched->removeEventFilter(this);
        // run may close or free the window, and this hook with it: nothing of this object is used after it.
        const std::function<void()> run = std::move(run_);
        deleteLater();
        run();
        // The event is not swallowed: the window still handles it after run().
        return false;
    }

private:
    QList<QEvent::Type> types_;
    std::function<void()> run_;
};

} // namespace

void AtFirstActivation(QWidget *window, std::function<void()> run) {
    new FirstEventHook(window, {QEvent::WindowActivate}, std::move(run));
}

void AtFirstShowOrActivation(QWidget *window, std::function<void()> run) {
    new FirstEventHook(window, {QEvent::Show, QEvent::WindowActivate}, std::move(run));
}

void ShowInFront(QWidget *window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowPicture(QLabel *label, const QString &name) {
    QPixmap picture;
    if (!picture.load(SideFilePath(cglobal::AppFolder + name))) {
        label->clear();
        return;
    }
    // Scaled to the label's size at this moment, so the label needs its size first; a later resize
    // does not scale the picture again.
    label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool EnglishScreen() {
    return cglobal::Language == QLatin1String("1");
}

QString ThaiOrEnglish(const char *thai, const char *eng) {
    return QString::fromUtf8(EnglishScreen() ? eng : thai);
}

QStringList ThaiOrEnglish(std::initializer_list<const char *> thai, std::initializer_list<const char *> eng) {
    QStringList out;
    for (const char *text : EnglishScreen() ? eng : thai)
        out << QString::fromUtf8(text);
    return out;
}

// Language "2" gets no message at all, "1" gets the English text and any other value the Thai one.
void SayThaiOrEnglish(const char *thai, const char *eng) {
    if (cglobal::Language == QLatin1String("2"))
        return;
    prompter().info(ThaiOrEnglish(thai, eng));
}
