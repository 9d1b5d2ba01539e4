/*
 * Shows one large button that pulses the cash drawer and reports what came of it. A click empties
 * the hidden Memo1, runs OpenCashDrawer, copies the port text into Memo1 and then picks the
 * message by the outcome.
 */
#include "pos/cPoke.h"

#include "core/cglobal.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "pos/engine/cashdrawer.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cglobal;

Tpoke::Tpoke(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("poke"));
    resize(300, 160);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Hidden and left out of the layout, it holds its text without taking room in the window.
    Memo1->setVisible(false);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Button1 = new QPushButton(QStringLiteral("Open Cashdrawer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumHeight(60);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Image1);
    top->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &Tpoke::Button1Click);
    FormCreate();
}

Tpoke::~Tpoke() = default;

Tpoke *Tpoke::Open(QWidget *parent) {
    return OpenNewWindow(forms::poke, parent);
}

// Runs once, from the constructor, so a title already set doesn't follow a later change of
// language.
void Tpoke::FormCreate() {
    setWindowTitle(
        tri(QStringLiteral("เปิดลิ้นชักเก็บเงิน"), QStringLiteral("Open CashDrawer"), QStringLiteral("ເປຶດລຶ້ນໍິກເກ໊ບເງຶນ")));
}

void Tpoke::Button1Click() {
    Memo1->clear();
    // Only the highest port is set here; the pulse's other options keep their defaults.
    const DrawerOutcome outcome = OpenCashDrawer(Language, {.highestPort = kManualDrawerPorts});
    Memo1->setPlainText(CashDrawerPort);
    switch (outcome.result) {
    case DrawerOutcome::Opened:
        // The message is the bare number: a pulse on port 3 shows "3".
        prompter().info(QString::number(outcome.port));
        break;
    case DrawerOutcome::NoDrawer:
        // Port 0 gets the message that no drawer is in use; with another port number this outcome
        // passes without a message here.
        if (outcome.port == 0)
            prompter().info(tri(QStringLiteral("ไม่ใช้ลิ้นชักเก็บเงิน"), QStringLiteral("Not use CashDrawer"),
                                QStringLiteral("ໄມ່ໃໍ້ລຶ້ນໍິກເກ໊ບເງຶນ")));
        break;
    case DrawerOutcome::Failed:
        // The pulse has said why; the drawer stayed shut.
        break;
    }
}
