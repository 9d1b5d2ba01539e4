/*
 * Small building blocks for the register windows: buttons, the navigator, the help picture, list
 * settings, key tests and first-show handling. The widgets made here belong to the parent passed
 * in, so callers keep the returned pointers without deleting them. User actions go out through
 * callbacks or the controller.
 */
#include "registers/registerwidgets.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/prompter.h"
#include "registers/engine/registercontroller.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

QPushButton *AddToolButton(QWidget *parent, QLayout *layout, const QString &name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The layout is optional: without one the button is only parented, and the caller has to place
    // it.
    if (layout)
        layout->addWidget(b);
    return b;
}

QLabel *AddHelpPicture(QWidget *parent, QLayout *layout) {
    auto *image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Image3"));
    image->setFixedSize(48, 48);
    image->setScaledContents(true);
    layout->addWidget(image);
    return image;
}

void ShowHelpPicture(QLabel *image) {
    QPixmap help;
    // The name is relative, so it is looked up in the working directory; if loading fails, the
    // label stays as it was.
    if (help.load(QStringLiteral("pict_help.jpg")))
        image->setPixmap(help);
}

void WarnIfNotOpen(const DbConnection &connection) {
    if (!connection.isOpen())
        prompter().warning(connection.error());
}

void SetUpRowList(QTableView *view) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
}

// Builds a row of four buttons that report their move through moved, which must hold a callable by
// the time one is clicked.
QWidget *AddNavigator(QWidget *parent, QLayout *layout, const std::function<void(NavigatorMove)> &moved) {
    auto *navigator = new QWidget(parent);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *row = new QHBoxLayout(navigator);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<NavigatorMove, std::pair<const char *, const char *>> buttons[] = {
        {NavigatorMove::First, {"nbFirst", "|<"}},
        {NavigatorMove::Prior, {"nbPrior", "<"}},
        {NavigatorMove::Next, {"nbNext", ">"}},
        {NavigatorMove::Last, {"nbLast", ">|"}}};
    for (const auto &[move, names] : buttons) {
        QPushButton *b =
            AddToolButton(navigator, row, QString::fromLatin1(names.first), QString::fromLatin1(names.second));
        // moved and move are captured by value because the click comes long after this function
        // has returned. With navigator as context, the connection ends when that widget is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, navigator, [moved, move] { moved(move); });
    }
    layout->addWidget(navigator);
    return navigator;
}

void MoveController(RegisterController &controller, NavigatorMove move) {
    switch (move) {
    case NavigatorMove::First:
        controller.first();
        return;
    case NavigatorMove::Prior:
        controller.prior();
        return;
    case NavigatorMove::Next:
        controller.next();
        return;
    case NavigatorMove::Last:
        controller.last();
        return;
    }
}

QString DeleteQuestion() {
    return cglobal::Language == QLatin1String("1") || cglobal::Language == QLatin1String("2")
               ? QStringLiteral("Delete ?")
               : QStringLiteral("ต้องการลบข้อมูลนี้ ?");
}

// Accepts both the main Return key and the keypad's Enter. The type is tested first, since the
// cast to QKeyEvent is valid only for key events.
bool IsEnterKey(const QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SetReadOnly(const QList<QLineEdit *> &boxes, bool readOnly) {
    for (QLineEdit *e : boxes)
        e->setReadOnly(readOnly);
}

void FirstShowWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (firstActivation_) {
        // Cleared before the call, so that a show event raised from within FormActivate does not
        // run it a second time. Later shows find it false and skip the set-up.
        firstActivation_ = false;
        FormActivate();
    }
}
