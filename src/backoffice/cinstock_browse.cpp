// The goods-receipt window's receipt deletion, search page and supervisor panel.
#include "backoffice/cinstock.h"

#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentsearch.h"
#include "backoffice/engine/receiptbrowse.h"
#include "core/cglobal.h"
#include "core/counterrepair.h"
#include "core/prompter.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;
using namespace cglobal;

void Tinstock::SpeedButton3Click() {
    if (editState_ != EditState::Normal || shownNumber_.isEmpty() || !connection_.ensure())
        return;
    // A receipt with lines cannot go: the user hears that before being asked anything.
    if (!lineIds_.empty()) {
        prompter().warning(ReceiptHasLinesMessage());
        SetUiState(4);
        return;
    }
    if (!prompter().question(QStringLiteral("การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... "
                                            "ยืนยันการลบหรือไม่ ? ")))
        return;
    // The window numbers with the prefixes it read at its first activation.
    const std::vector<QString> prefixes(settings_.prefixes.begin(), settings_.prefixes.end());
    QString told;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (prompter().question(QStringLiteral("ยืนยันการลบใบสำคัญ .. "))) {
        // The header and the counters that follow it go in one write frame.
        const DocumentDeleteResult d = DeleteEmptyDocument(connection_.db(), Tag, shownNumber_, prefixes);
        if (d.status == DocumentDeleteStatus::HasLines)
            told = ReceiptHasLinesMessage();
        else if (d.status == DocumentDeleteStatus::Failed)
            told = d.message.isEmpty() ? CounterRebuildFailedMessage() : d.message;
    } else if (!RebuildCounters(connection_.db(), prefixes)) {
        told = CounterRebuildFailedMessage();
    }
    QApplication::restoreOverrideCursor();
    ShowDocument(QString());
    SetUiState(4);
    if (!told.isEmpty())
        prompter().warning(told);
}

void Tinstock::showSearchResult(const QString &text) {
    Query_Search->removeRows(0, Query_Search->rowCount());
    if (!KindOf(Tag) || !connection_.ensure())
        return;
    const QString key = CounterSeriesKey(settings_.prefixes[std::size_t(Tag - 1)], Tag);
    // The receipt's criteria: number, date, supplier name, each from its start.
    static const SearchBy criteria[] = {SearchBy::Number, SearchBy::Date, SearchBy::NameStart};
    const SearchBy by = criteria[qBound(0, RadioGroup3->itemIndex(), 2)];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto rows = text.isEmpty() ? OpenSearchList(connection_.db(), Tag, key, by)
                                     : SearchSeriesDocuments(connection_.db(), Tag, key, by, text);
    QApplication::restoreOverrideCursor();
    if (!rows)
        return;
    for (const SearchRow &r : *rows)
        Query_Search->appendRow(
            {new QStandardItem(r.invNo), new QStandardItem(r.invDate), new QStandardItem(r.custName)});
}

void Tinstock::Button25Click() {
    if (Edit15->text().isEmpty()) {
        if (Language == ScreenLanguage::Thai || Language == ScreenLanguage::English)
            prompter().info(Language == ScreenLanguage::Thai ? QStringLiteral("ไม่มีรายการค้นหา...")
                                                             : QStringLiteral("No Data..."));
        return;
    }
    showSearchResult(Edit15->text());
    DBGrid4->setFocus();
}

void Tinstock::Button24Click() {
    showSearchResult(QString());
}

void Tinstock::Button6Click() {
    const int row = DBGrid4->currentIndex().row();
    if (Query_Search->rowCount() == 0) {
        static const char *const none[] = {"ไม่พบรายการที่ค้นหา....", "Not Found..."};
        if (Language == ScreenLanguage::Thai || Language == ScreenLanguage::English)
            prompter().info(QString::fromUtf8(none[languageIndex(Language)]));
    } else {
        // The receipt found is the one shown from now on.
        ShowDocument(Query_Search->item(qMax(0, row), 0)->text());
    }
    PageControl1->setCurrentWidget(TabSheet1);
    Panel2->show();
}
