/*
 * Shows a fixed-size window of centred, coloured text lines on white, built entirely in the
 * constructor. A local helper creates, styles and appends each line, so the order of the calls is
 * the order on screen from top to bottom. The window frees itself when closed.
 */
#include "app/cAdvice.h"

#include "app/cmainmenu.h"
#include "ui/commonwidgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The label gets owner as its parent and so is freed with it. The text size is in pixels, the same
// unit as the fixed window size, so the lines keep their proportion to the window.
QLabel *addLabel(QWidget *owner, QVBoxLayout *layout, const char *name, const QString &text, const QColor &color,
                 int pixels, bool bold = false) {
    auto *l = new QLabel(text, owner);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    layout->addWidget(l);
    return l;
}

} // namespace

TAdvice::TAdvice(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("Advice"));
    // Closing deletes the object, so a pointer kept elsewhere must be able to notice that, as the
    // QPointer forms::Advice does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" การให้คำปรึกษา"));
    setFixedSize(546, 295);
    // The size must be fixed before this: rect().center() is then (272, 147), half of 546 x 295,
    // and subtracting it puts the window's middle on the middle of the usable screen area. With no
    // primary screen the position is left to the window system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const QColor navy(0x00, 0x00, 0x80);
    auto *layout = new QVBoxLayout(this);
    Label1 = addLabel(this, layout, "Label1", QStringLiteral(" สอบถามข้อมูล และปํญหา การใช้งาน  "), Qt::blue, 17, true);
    Label4 = addLabel(this, layout, "Label4",
                      QStringLiteral("แผนกดูแลลูกค้า") + QStringLiteral("  02-000-0000, 081-000-0000"), navy, 17);
    Label7 = addLabel(this, layout, "Label7", QStringLiteral("Line ID : @kestrom"), navy, 17);
    Label5 = addLabel(this, layout, "Label5",
                      QStringLiteral("ทุกวัน จันทร์ - เสาร์ 9.30 - 18.00 น. ยกเว้นวันหยุดราชการ และเทศกาล"), Qt::black, 17);
    Label2 = addLabel(this, layout, "Label2",
                      QStringLiteral("ติดตามข้อมูล ความเคลื่อนไหว update โปรแกรม ที่") + QLatin1Char(' ') + MakerWebAddress(),
                      navy, 15);
    Label3 = addLabel(this, layout, "Label3", QStringLiteral("ที่นี่มี Board ไว้ให้สอบถาม และ FAQ ปัญหาการใช้งาน ที่ถามกันมาก"),
                      navy, 15);
    Label6 = addLabel(this, layout, "Label6",
                      QStringLiteral("Email : ") + QStringLiteral("support@kestrom.example.com"), navy, 15);
}
