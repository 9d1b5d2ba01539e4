// The goods-receipt window's receipt deletion, search page and supervisor panel.
#include "backoffice/cinstock.h"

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
    if (!prompter().question(QStringLiteral("การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... "
                                            "ยืนยันการลบหรือไม่ ? ")))
        return;
    if (!lineIds_.empty()) {
        prompter().warning(ReceiptHasLinesMessage());
        SetUiState(4);
        return;
    }
    QString told;
    if (prompter().question(QStringLiteral("ยืนยันการลบใบสำคัญ .. "))) {
        const ReceiptDeletion d = DeleteReceiptHeader(connection_.db(), shownNumber_);
        if (d == ReceiptDeletion::HasLines)
            told = ReceiptHasLinesMessage();
        if (d == ReceiptDeletion::Failed)
            told = QStringLiteral("ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่...");
    }
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool rebuilt = RebuildCountersAfterDeletion(connection_.db());
        QApplication::restoreOverrideCursor();
        if (!rebuilt && told.isEmpty())
            told = CounterRebuildFailedMessage();
    }
    ShowDocument(QString());
    SetUiState(4);
    if (!told.isEmpty())
        prompter().warning(told);
}

void Tinstock::showSearchResult(const QString &text) {
    Query_Search->removeRows(0, Query_Search->rowCount());
    const CounterKind *kind = KindOf(Tag);
    if (!kind || !connection_.ensure())
        return;
    const QString key = CounterSeriesKey(prefixes_[std::size_t(Tag - 1)], Tag);
    const auto by = ReceiptSearchBy(qBound(0, RadioGroup3->itemIndex(), 2));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto rows = SearchReceipts(connection_.db(), key, by, text);
    QApplication::restoreOverrideCursor();
    if (!rows)
        return;
    for (const ReceiptListRow &r : *rows)
        Query_Search->appendRow(
            {new QStandardItem(r.invNo), new QStandardItem(r.invDate), new QStandardItem(r.custName)});
}

void Tinstock::Button25Click() {
    if (Edit15->text().isEmpty()) {
        if (Language == QLatin1String("0") || Language == QLatin1String("1"))
            prompter().info(Language == QLatin1String("0") ? QStringLiteral("ไม่มีรายการค้นหา...")
                                                           : QStringLiteral("No Data..."));
        return;
    }
    showSearchResult(Edit15->text());
    DBGrid4->setFocus();
}

void Tinstock::Button24Click() {
    showSearchResult(QString());
}

void Tinstock::OpenSupervisorPanel() {
    for (QLineEdit *e : {Edit18, Edit19}) {
        e->clear();
        e->show();
    }
    Button15->hide();
    Panel17->show();
    Edit18->setFocus();
}

void Tinstock::Button16Click() {
    if (!connection_.ensure())
        return;
    const std::optional<bool> allowed = SupervisorAllowsEdit(connection_.db(), Edit18->text(), Edit19->text());
    if (allowed.value_or(false)) {
        EditPermission = 1;
        Edit18->hide();
        Edit19->hide();
        Button15->show();
        return;
    }
    prompter().warning(QStringLiteral("ไม่พบข้อมูลผู้มีอำนาจนี้..."));
    Edit18->setFocus();
}

void Tinstock::Button15Click() {
    EditPermission = 0;
    Panel17->hide();
}
