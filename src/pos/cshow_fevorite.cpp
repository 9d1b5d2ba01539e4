/*
 * Shows one customer's name and favourites note in a modal, read-only dialog. The constructor
 * builds the widgets and then calls FormCreate(), which sets the captions for the screen language
 * and reads the record over the dialog's own connection. Open() runs the dialog until it is
 * dismissed, and done() gives the connection back.
 */
#include "pos/cshow_fevorite.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "pos/engine/productlookup.h"
#include "ui/commonwidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cglobal;

Tshow_fevorite::Tshow_fevorite(const QString &custNo, QWidget *parent) : QDialog(parent) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("show_fevorite"));
    setModal(true);
    resize(420, 320);
    Label3 = new QLabel(QStringLiteral("สิ่งที่ชื่นชอบ"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(QStringLiteral("ชื่อลูกค้า - สมาชิก"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("ESC กลับ"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Keeps Enter from pressing the close button, which a dialog would otherwise do for an
    // auto-default button.
    Button1->setAutoDefault(false);

    auto *top = new QVBoxLayout(this);
    top->addWidget(Label3);
    auto *name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(Label2, 1);
    top->addLayout(name);
    top->addWidget(Memo1, 1);
    top->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes into the labels and the memo created above.
    FormCreate(custNo);
}

Tshow_fevorite::~Tshow_fevorite() = default;

void Tshow_fevorite::Open(const QString &custNo, QWidget *parent) {
    Tshow_fevorite favourites(custNo, parent);
    // The dialog lives on the stack; the QPointer turns null by itself when it is destroyed on
    // return.
    forms::show_fevorite = &favourites;
    favourites.exec();
}

void Tshow_fevorite::FormCreate(const QString &custNo) {
    setWindowTitle(QStringLiteral("สิ่งที่ชื่นชอบ"));
    if (Language == ScreenLanguage::English) {
        setWindowTitle(QStringLiteral("Fevorite"));
        Button1->setText(QStringLiteral("ESC Exit"));
        Label1->setText(QStringLiteral("Customer Name"));
        Label3->setText(QStringLiteral("fevorite"));
    } else if (Language == ScreenLanguage::Lao) {
        setWindowTitle(QStringLiteral("ສຶ່ງທີ່ໍອບ"));
        Label3->setText(QStringLiteral("ສຶ່ງທີ່ໍອບ"));
        Button1->setText(QStringLiteral("ESC Exit"));
        Label1->setText(QStringLiteral("Customer Name"));
    }
    Label2->clear();
    // Without a connection, or when the read below fails, the dialog still opens, with its
    // captions but an empty name and note.
    if (!Database1.ensure())
        return;
    QString error;
    const std::optional<CustomerFavourite> favourite = ReadCustomerFavourite(Database1.db(), custNo, &error);
    if (!favourite) {
        prompter().warning(error);
        return;
    }
    Memo1->setPlainText(favourite->note);
    Label2->setText(favourite->name);
}

void Tshow_fevorite::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Escape and the button both come here through reject(), so the connection is closed in one place.
void Tshow_fevorite::done(int result) {
    Database1.close();
    QDialog::done(result);
}
