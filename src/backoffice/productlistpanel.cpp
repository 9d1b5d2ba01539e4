#include "backoffice/productlistpanel.h"

#include "core/database.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

ProductListPanel::ProductListPanel(QWidget *parent, std::function<QSqlDatabase()> db)
    : QObject(parent), db_(std::move(db)) {
    auto make = [parent](auto *w, const char *name) {
        w->setParent(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label14 = make(new QLabel(QStringLiteral("ข้อมูลที่ต้องการค้นหา")), "Label14");
    MaskEdit1 = make(new QLineEdit, "MaskEdit1");
    MaskEdit1->setMaxLength(50);
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ค้นหาโดย"),
                       {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่มสินค้า")}, parent);
    RadioGroup1->setItemIndex(0);
    list_part = new QStandardItemModel(0, 5, this);
    list_part->setObjectName(QStringLiteral("list_part"));
    list_part->setHorizontalHeaderLabels({QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่ม"),
                                          QStringLiteral("ยี่ห้อ"), QStringLiteral("ที่จัดเก็บ")});
    DBGrid3 = make(new QTableView, "DBGrid3");
    DBGrid3->setModel(list_part);
    SetUpRowList(DBGrid3);
    Button11 = make(new QPushButton(QStringLiteral("Refresh")), "Button11");
    Button23 = make(new QPushButton(QStringLiteral("เปิด Lot-S/N")), "Button23");
    list_serial = new QStandardItemModel(0, 1, this);
    list_serial->setObjectName(QStringLiteral("list_serial"));
    list_serial->setHorizontalHeaderLabels({QStringLiteral("ATTRIB")});
    DBGrid6 = make(new QTableView, "DBGrid6");
    DBGrid6->setModel(list_serial);
    SetUpRowList(DBGrid6);
    DBGrid6->hide();
    connect(Button11, &QPushButton::clicked, this, &ProductListPanel::reopen);
}

void ProductListPanel::reopen() {
    static const char *const orders[] = {"pro_no", "pro_name", "pro_group"};
    const int choice = qBound(0, RadioGroup1->itemIndex(), 2);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list_part->removeRows(0, list_part->rowCount());
    rowOfCode_.clear();
    QSqlQuery q(db_());
    q.setForwardOnly(true);
    if (Exec(q, QStringLiteral("select pro_no, pro_name, pro_group, pro_brand, inven_no from product order by %1")
                    .arg(QLatin1String(orders[choice])))) {
        while (q.next()) {
            QList<QStandardItem *> row;
            for (int i = 0; i < 5; ++i) {
                auto *item = new QStandardItem(q.value(i).toString());
                item->setEditable(false);
                row << item;
            }
            const QString key = row.front()->text().toUpper();
            if (!rowOfCode_.contains(key)) // the first row of a code
                rowOfCode_.insert(key, list_part->rowCount());
            list_part->appendRow(row);
        }
        open_ = true;
    }
    QApplication::restoreOverrideCursor();
    if (list_part->rowCount() > 0)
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

void ProductListPanel::openLots(const QString &proNo, const QString &lot) {
    list_serial->removeRows(0, list_serial->rowCount());
    QSqlQuery q(db_());
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select distinct attrib from order1 where pro_no = ? order by attrib"), {proNo}))
        return;
    while (q.next()) {
        auto *item = new QStandardItem(q.value(0).toString());
        item->setEditable(false);
        list_serial->appendRow(item);
        if (!lot.isNull() && item->text().compare(lot, Qt::CaseInsensitive) == 0)
            DBGrid6->selectRow(list_serial->rowCount() - 1);
    }
}
