// The goods-receipt window's receipt deletion.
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
