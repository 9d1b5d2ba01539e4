#include "backoffice/documentwindow.h"

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentparty.h"
#include "backoffice/engine/documentseries.h"
#include "core/cglobal.h"
#include "core/prompter.h"
#include "registers/cRef_Sale_Sql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace cglobal;

namespace backoffice {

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

void OpenDateKeepNumber(QLineEdit *date, QLineEdit *number) {
    date->setReadOnly(false);
    number->setReadOnly(true);
}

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

void AskPartyAndSeller(const std::function<void()> &pickParty, const QString &sellerMode, QWidget *focusAfter) {
    if (AskPartyOnAdd != QLatin1String("1"))
        return;
    pickParty();
    SaleLookupMode = sellerMode;
    (forms::Ref_Sale_Sql = new TRef_Sale_Sql)->exec();
    focusAfter->setFocus();
}

void PaintRole(QWidget *w, QPalette::ColorRole role, const QColor &c) {
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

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

void ConnectMoveButtons(QObject *context, const std::array<QPushButton *, 4> &buttons,
                        const std::function<void(NavigatorMove)> &move) {
    const NavigatorMove moves[] = {NavigatorMove::First, NavigatorMove::Prior, NavigatorMove::Next,
                                   NavigatorMove::Last};
    for (int i = 0; i < 4; ++i)
        QObject::connect(buttons[i], &QPushButton::clicked, context, [move, m = moves[i]] { move(m); });
}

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

void ShowPartyAddress(const DocumentParty &party, const std::array<QLineEdit *, 6> &boxes) {
    const QString address[] = {party.add1, party.add2, party.add4, party.zip, party.tel, party.fax};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(address[i]);
}

void ShowCreditTerm(QComboBox *terms, const QString &stored) {
    bool whole = false;
    const int term = stored.toInt(&whole);
    const QSignalBlocker quiet(terms);
    terms->setCurrentIndex(whole && term >= 0 && term < terms->count() ? term : 0);
}

} // namespace backoffice
