#include "backoffice/documentsearchpage.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "ui/commonwidgets.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace backoffice;

namespace {

const char *const kCriterionCaptions[] = {"ค้นหาเลขใบสำคัญ", "ค้นหาชื่อ", "ค้นหาวันที่ใบสำคัญ", "ค้นหาเวลาใบสำคัญ", "ค้นหาจำนวนเงิน"};

QString byScreen(const QString &thai, const QString &english) {
    if (cglobal::Language == ScreenLanguage::Thai)
        return thai;
    if (cglobal::Language == ScreenLanguage::English)
        return english;
    return QString();
}

} // namespace

DocumentSearchPage::DocumentSearchPage(QWidget *page, Setup setup) : QObject(page), setup_(std::move(setup)) {
    auto *v = new QVBoxLayout(page);
    RadioGroup3 = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("  ค้นหาโดย  "),
                                 {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("ชื่อ"), QStringLiteral("วันที่"),
                                  QStringLiteral("เวลา "), QStringLiteral("จำนวนเงิน")},
                                 page);
    RadioGroup3->setItemIndex(0);
    Label13 = new QLabel(QStringLiteral("ข้อมูลที่ค้นหา"), page);
    Label13->setObjectName(QStringLiteral("Label13"));
    Edit15 = new QLineEdit(page);
    Edit15->setObjectName(QStringLiteral("Edit15"));
    auto button = [page](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button24 = button("Button24", "ดูทั้งหมด");
    Button25 = button("Button25", "ดูรายการที่ค้นหา");
    Button6 = button("Button6", "กลับ");
    Query_Search = new QStandardItemModel(0, 5, this);
    Query_Search->setObjectName(QStringLiteral("Query_Search"));
    Query_Search->setHorizontalHeaderLabels({QStringLiteral("เลขใบสำคัญ"), QStringLiteral("ชื่อ"), QStringLiteral("วันที่"),
                                             QStringLiteral("เวลา"), QStringLiteral("จำนวนเงิน")});
    DBGrid4 = new QTableView(page);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setModel(Query_Search);
    SetUpRowList(DBGrid4);
    auto *row = new QHBoxLayout;
    row->addWidget(RadioGroup3);
    auto *boxes = new QVBoxLayout;
    boxes->addWidget(Label13);
    boxes->addWidget(Edit15);
    row->addLayout(boxes, 1);
    for (QPushButton *b : {Button24, Button25, Button6})
        row->addWidget(b);
    v->addLayout(row);
    v->addWidget(DBGrid4, 1);
    Edit15->installEventFilter(this);
    Button25->installEventFilter(this);
    DBGrid4->installEventFilter(this);
    connect(Button24, &QPushButton::clicked, this, &DocumentSearchPage::listAll);
    connect(Button25, &QPushButton::clicked, this, &DocumentSearchPage::search);
    connect(Button6, &QPushButton::clicked, this, &DocumentSearchPage::goBack);
    connect(Edit15, &QLineEdit::textChanged, this, &DocumentSearchPage::locate);
    connect(DBGrid4, &QTableView::clicked, this, [this](const QModelIndex &index) { copyRow(index.row()); });
    connect(RadioGroup3, &RadioGroup::clicked, this, [this] {
        Edit15->clear();
        Label13->setText(QString::fromUtf8(kCriterionCaptions[int(criterion())]));
        listAll();
        Edit15->setFocus();
    });
}

SearchBy DocumentSearchPage::criterion() const {
    return SearchBy(qBound(0, RadioGroup3->itemIndex(), 4));
}

void DocumentSearchPage::open() {
    listAll();
    Label13->setText(QString::fromUtf8(kCriterionCaptions[int(criterion())]));
    Button6->setEnabled(true);
    Edit15->clear();
    Edit15->setFocus();
}

void DocumentSearchPage::show(const std::optional<std::vector<SearchRow>> &rows) {
    Query_Search->removeRows(0, Query_Search->rowCount());
    if (!rows)
        return;
    for (const SearchRow &r : *rows) {
        QList<QStandardItem *> items;
        for (const QString &t :
             {r.invNo, r.custName, r.invDate, r.invTime, FormatMask(r.sumTotal, QStringLiteral("#,##0.00"))})
            items << new QStandardItem(t);
        items.back()->setData(r.sumTotal.toString(), Qt::UserRole);
        Query_Search->appendRow(items);
    }
    if (!rows->empty())
        DBGrid4->selectRow(0);
}

void DocumentSearchPage::listAll() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    show(OpenSearchList(setup_.db(), setup_.mode(), setup_.seriesKey(), criterion()));
    QApplication::restoreOverrideCursor();
}

void DocumentSearchPage::search() {
    const QString text = Edit15->text();
    if (text.isEmpty()) {
        const QString message = byScreen(QStringLiteral("ไม่มีรายการค้นหา..."), QStringLiteral("No Data..."));
        if (!message.isEmpty())
            prompter().warning(message);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        show(SearchSeriesDocuments(setup_.db(), setup_.mode(), setup_.seriesKey(), criterion(), text));
        QApplication::restoreOverrideCursor();
    }
    Button6->setFocus();
}

void DocumentSearchPage::locate() {
    const QString text = Edit15->text().trimmed();
    if (text.isEmpty())
        return;
    const int column = int(criterion());
    for (int row = 0; row < Query_Search->rowCount(); ++row) {
        QString value = Query_Search->item(row, column)->text();
        if (column == 4)
            value = Query_Search->item(row, 4)->data(Qt::UserRole).toString();
        const bool hit = column == 0 ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text);
        if (hit) {
            DBGrid4->selectRow(row);
            return;
        }
    }
}

void DocumentSearchPage::copyRow(int row) {
    if (row < 0 || row >= Query_Search->rowCount())
        return;
    const int column = int(criterion());
    Edit15->setText(column == 4 ? Query_Search->item(row, 4)->data(Qt::UserRole).toString()
                                : Query_Search->item(row, column)->text());
}

void DocumentSearchPage::goBack() {
    const int row = DBGrid4->currentIndex().isValid() ? DBGrid4->currentIndex().row() : 0;
    if (Query_Search->rowCount() == 0) {
        const QString message = byScreen(setup_.notFoundThai, setup_.notFoundEnglish);
        if (!message.isEmpty())
            prompter().warning(message);
        emit back(QString());
        return;
    }
    emit back(Query_Search->item(row, 0)->text());
}

bool DocumentSearchPage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit15) {
                Button25->setFocus();
                return true;
            }
            if (watched == Button25) {
                Button6->setFocus();
                return true;
            }
            if (watched == DBGrid4) {
                copyRow(DBGrid4->currentIndex().row());
                Button6->setFocus();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
