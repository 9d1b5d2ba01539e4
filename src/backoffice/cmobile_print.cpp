// The sales-document window's printing, search page and product sets.
#include "backoffice/cmobile.h"

#include "backoffice/cfsuit.h"
#include "backoffice/documentsearchpage.h"
#include "core/cglobal.h"
#include "core/counterrepair.h"
#include "core/cutil.h"
#include "core/database.h"
#include "core/documentmode.h"
#include "core/prompter.h"
#include "core/quantity.h"
#include "core/shopsettings.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "print/documentsnapshot.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace backoffice;
using namespace cglobal;

// Fills the shared heading texts and print settings the forms read. The shop's lines come from the
// stored settings, the customer's from the held party and the address boxes, so a change typed
// into those boxes is printed. printBy calls it after setting the bill's number, date and kind.
void Tmobile::LoadPrintSettings() {
    const std::optional<DocumentSettings> read = ReadDocumentSettings(connection_.db());
    const DocumentSettings shop = read.value_or(DocumentSettings{});
    // The printed document's own VAT kind, kept apart from the shop's setting.
    PrintHaveVat = DocumentMode(header_.invNo) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    BillCustText1 = CreditTermText(Language, header_.custCre);
    BillCustText2 = header_.dueDate;
    ShopHeadLine1 = shop.ofName.trimmed();
    // Cleared first because the parts below are appended or skipped when empty; otherwise an
    // earlier print's address could remain.
    ShopHeadLine2.clear();
    if (!shop.ofAdd1.isEmpty())
        ShopHeadLine2 = shop.ofAdd1;
    if (!shop.ofAdd2.isEmpty())
        ShopHeadLine2 += QStringLiteral(" ") + shop.ofAdd2;
    ShopHeadLine5.clear();
    // A space goes before each part that isn't empty: "Nonthaburi" and "11000" give " Nonthaburi
    // 11000", and a missing zip leaves no double space.
    for (const QString &part : {shop.ofAdd4, shop.ofZip})
        if (!part.isEmpty())
            ShopHeadLine5 += QStringLiteral(" ") + part;
    if (!shop.ofTel.isEmpty())
        ShopHeadLine5 += QStringLiteral(" โทร.") + QStringLiteral(" ") + shop.ofTel;
    ShopHeadLine5 += QStringLiteral(" เลขประจำตัวผู้เสียภาษี  ") + shop.ofTaxid;
    ShopHeadLine3 = HeadCustName;
    ShopHeadLine4 = Edit4->text();
    for (QLineEdit *e : {Edit9, Edit11, Edit12})
        if (!e->text().isEmpty())
            ShopHeadLine4 += QStringLiteral(" ") + e->text();
    if (!Edit13->text().isEmpty())
        ShopHeadLine4 += QStringLiteral("  โทร. ") + QStringLiteral(" ") + Edit13->text();
    if (!Edit14->text().isEmpty())
        ShopHeadLine4 += QStringLiteral(" ") + Edit14->text();
    ShopHeadLine6 = HeadCustAttn + QStringLiteral("   ") + QStringLiteral(" เลขประจำตัวผู้เสียภาษี  ") + HeadCustCard;
    // If the settings couldn't be read, these keep the values they already hold, while the heading
    // above was built from a default DocumentSettings.
    if (read) {
        PrintView1 = shop.view1;
        PrintLine1 = shop.line1;
        PrintHideDate = shop.hideDate;
        PrintLine4 = shop.line4;
        PrintView2 = shop.view2;
        PrintFgSn = shop.fgSn;
        PrintLine2 = shop.line2;
        PrintTop = shop.prnTop;
        PrintLeft = shop.prnLeft;
    }
}

// Common path of the three print buttons: set the shared bill values, load the document into a
// snapshot, publish it under PrintCaller, then run the form that line5 selects. It needs a shown
// document and a connection. If the snapshot can't be loaded nothing is printed, but the shared
// values have already changed.
void Tmobile::printBy(int billKind, QPushButton *button) {
    if (shownNumber_.isEmpty() || !connection_.ensure())
        return;
    BillNo = DBEdit2->text();
    // Every kind prints its own document's date (a set too: a tax invoice carries its date), never the
    // date of a document printed before it; a document on the roll form prints no cash lines: it took no
    // cash.
    BillDate = DBEdit1->text();
    BillKind = billKind;
    ShowCashLines = 0;
    LoadPrintSettings();
    const QString line5 = ReadShopSettings(connection_.db()).value_or(ShopSettings()).line5;
    PrintCaller = QStringLiteral("mobile");
    DocumentSnapshot document;
    if (!LoadDocumentSnapshot(connection_.db(), QLatin1String(KindOf(Tag)->headerTable),
                              QLatin1String(KindOf(Tag)->lineTable), shownNumber_, &document))
        return;
    // The masks are set before publishing, so the snapshot goes out with its money and quantity
    // formats.
    document.setDisplayMask({QStringLiteral("PRICE"), QStringLiteral("UNIT_PRICE"), QStringLiteral("DISCOUNT"),
                             QStringLiteral("SUM_TOTAL")},
                            QStringLiteral("#,##0.00"));
    document.setDisplayMask(QStringLiteral("PRO_QTY"), QuantityMask());
    PublishPrintSnapshot(PrintCaller, document);
    // line5 picks the form: "0" takes fprnDO3 here, "1" takes fprnDO4s, "2" and "3" take fprnDO8
    // below. With another value, or a form that doesn't exist, the method returns without
    // printing.
    if (line5 == QLatin1String("0")) {
        if (!forms::fprnDO3)
            return;
        if (button != SpeedButton9)
            showMinimized();
        // Only this button prepares the report beforehand, to have the page count in
        // PrintPageCount before printing starts.
        if (button == SpeedButton10)
            PrintPageCount = forms::fprnDO3->RLReport1.prepare().pages.size();
        forms::fprnDO3->PrintByView(PrintView1);
        return;
    }
    // The casts give both branches the common base type, so the rest needn't know which form it
    // has.
    DocumentForm *form = line5 == QLatin1String("1") ? static_cast<DocumentForm *>(forms::fprnDO4s.data())
                         : line5 == QLatin1String("2") || line5 == QLatin1String("3")
                             ? static_cast<DocumentForm *>(forms::fprnDO8.data())
                             : nullptr;
    if (!form)
        return;
    // Prepare comes before PrintByView because its page count is needed first: SpeedButton7 shows
    // it, and SpeedButton9 stops on form "1" when it is below one.
    const int pages = form->Prepare();
    if (button == SpeedButton7)
        prompter().info(QString::number(pages));
    if (button == SpeedButton9 && line5 == QLatin1String("1") && pages < 1)
        return;
    form->PrintByView(PrintView1);
}

void Tmobile::SpeedButton10Click() {
    printBy(2, SpeedButton10);
}

void Tmobile::SpeedButton9Click() {
    printBy(1, SpeedButton9);
}

void Tmobile::SpeedButton7Click() {
    printBy(0, SpeedButton7);
}

void Tmobile::Button22Click() {
    refreshShown();
}

// Needs a shown document with neither header nor line being edited. lineState_ stays at Add while
// the dialog runs and returns to Normal however it was closed.
void Tmobile::BitBtn4Click() {
    if (shownNumber_.isEmpty() || editState_ != EditState::Normal || lineState_ != EditState::Normal)
        return;
    lineState_ = EditState::Add;
    forms::fsuit = new Tfsuit(this);
    forms::fsuit->exec();
    lineState_ = EditState::Normal;
}
