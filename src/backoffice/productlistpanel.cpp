/*
 * Builds the search and list widgets into a window and fills them from the database. reopen()
 * loads the products into list_part and, in the same pass, indexes their codes by row number in
 * rowOfCode_; the locate methods then move the grid's current row, which currentValue() reads
 * back. openLots() fills the second list separately for one product. The connection is asked for
 * through db_ at each read, and nothing is listed until reopen() runs.
 */
#include "backoffice/productlistpanel.h"

#include "backoffice/engine/documentlists.h"
#include "ui/commonwidgets.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

ProductListPanel::ProductListPanel(QWidget *parent, std::function<QSqlDatabase()> db, const Shape &shape)
    : QObject(parent), db_(std::move(db)), pickFirst_(shape.pickFirst) {
    // The widgets become children of the window, while the two models further down belong to this
    // object. No layout is set here, so placing the widgets is left to the window.
    auto make = [parent](auto *w, const char *name) {
        w->setParent(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label14 = make(new QLabel(shape.searchCaption), "Label14");
    MaskEdit1 = make(new QLineEdit, "MaskEdit1");
    if (shape.maxLength > 0)
        MaskEdit1->setMaxLength(shape.maxLength);
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ค้นหาโดย"),
                       {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่มสินค้า")}, parent);
    if (pickFirst_)
        RadioGroup1->setItemIndex(0);
    // The count is held between 1 and 5 because there are five titles to cut from: 3 keeps code,
    // name and group, and 0 becomes 1, the code alone.
    const int columns = qBound(1, shape.columns, 5);
    list_part = new QStandardItemModel(0, columns, this);
    list_part->setObjectName(QStringLiteral("list_part"));
    list_part->setHorizontalHeaderLabels(QStringList{QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"),
                                                     QStringLiteral("กลุ่ม"), QStringLiteral("ยี่ห้อ"),
                                                     QStringLiteral("ที่จัดเก็บ")}
                                             .mid(0, columns));
    DBGrid3 = make(new QTableView, "DBGrid3");
    DBGrid3->setModel(list_part);
    SetUpRowList(DBGrid3);
    KeepColumnsFitted(DBGrid3, columns > 1 ? 1 : 0);
    ShowFocusAndCurrentRow(DBGrid3);
    Button11 = make(new QPushButton(QStringLiteral("Refresh")), "Button11");
    Button23 = make(new QPushButton(QStringLiteral("เปิด Lot-S/N")), "Button23");
    list_serial = new QStandardItemModel(0, 1, this);
    list_serial->setObjectName(QStringLiteral("list_serial"));
    list_serial->setHorizontalHeaderLabels({shape.lotTitle});
    DBGrid6 = make(new QTableView, "DBGrid6");
    DBGrid6->setModel(list_serial);
    SetUpRowList(DBGrid6);
    KeepColumnsFitted(DBGrid6, 0);
    ShowFocusAndCurrentRow(DBGrid6);
    DBGrid6->hide();
    connect(Button11, &QPushButton::clicked, this, &ProductListPanel::reopen);
}

void ProductListPanel::reopen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rows and index are emptied together, since the index holds row numbers of this list. If the
    // read then fails, both stay empty and look-ups find nothing.
    list_part->removeRows(0, list_part->rowCount());
    rowOfCode_.clear();
    if (const auto rows = backoffice::ProductListRows(db_(), RadioGroup1->itemIndex())) {
        for (const auto &values : *rows) {
            QList<QStandardItem *> row;
            for (int i = 0; i < list_part->columnCount(); ++i) {
                auto *item = new QStandardItem(values[std::size_t(i)]);
                item->setEditable(false);
                row << item;
            }
            const QString key = row.front()->text().toUpper();
            // The row is indexed before it is appended, so rowCount() is the number it is about to
            // get: with 3 rows listed, the next code is stored as 3. Reordering or removing rows
            // later would make these numbers wrong.
            if (!rowOfCode_.contains(key)) // the first row of a code
                rowOfCode_.insert(key, list_part->rowCount());
            list_part->appendRow(row);
        }
        open_ = true;
    }
    QApplication::restoreOverrideCursor();
    if (pickFirst_ && list_part->rowCount() > 0)
        DBGrid3->selectRow(0);
}

bool ProductListPanel::locateCode(const QString &code) {
    if (code.isEmpty())
        return false;
    const auto it = rowOfCode_.constFind(code.toUpper());
    if (it == rowOfCode_.constEnd())
        return false;
    DBGrid3->selectRow(*it);
    return true;
}

// Scans from the top and, unlike locateCode(), minds letter case. Empty text matches the first
// row. The column must be one the list was built with, because a missing item is not checked for.
bool ProductListPanel::locatePrefix(int column, const QString &text) {
    for (int row = 0; row < list_part->rowCount(); ++row) {
        if (list_part->item(row, column)->text().startsWith(text)) {
            DBGrid3->selectRow(row);
            return true;
        }
    }
    return false;
}

QString ProductListPanel::currentValue(int column) const {
    const QModelIndex index = DBGrid3->currentIndex();
    return index.isValid() ? list_part->item(index.row(), column)->text() : QString();
}

QString ProductListPanel::currentCode() const {
    return currentValue(0);
}

// The old lots go first, so a failed read leaves an empty list rather than another product's lots.
// Whether DBGrid6 is visible is not changed here.
void ProductListPanel::openLots(const QString &proNo, const QString &lot) {
    list_serial->removeRows(0, list_serial->rowCount());
    const std::optional<QStringList> lots = backoffice::ReceivedLots(db_(), proNo);
    if (!lots)
        return;
    for (const QString &value : *lots) {
        auto *item = new QStandardItem(value);
        item->setEditable(false);
        list_serial->appendRow(item);
        // A null lot, the default, skips positioning; an empty but non-null one looks for a blank
        // lot. If several lots differ only in letter case, the last one ends up selected.
        if (!lot.isNull() && item->text().compare(lot, Qt::CaseInsensitive) == 0)
            DBGrid6->selectRow(list_serial->rowCount() - 1);
    }
}
