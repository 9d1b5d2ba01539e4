/*
 * Searches the documents of one series and hands the chosen one back through the back signal. The
 * caller's Shape sets the criteria, columns and style, and its Setup supplies the database, mode
 * and series key, which are asked for again at every query. A query refills Query_Search, a row
 * click or Enter copies a value into Edit15, and goBack emits the first column of the current row.
 * The Direct style queries on Enter; the Browse style lists the series on opening and moves the
 * selection as the user types. Criteria and columns must run in the same order, because the radio
 * group's index is used for both.
 */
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
#include <algorithm>

using namespace backoffice;

namespace {

// Indexed by the numeric value of SearchBy, so the captions must stay in that enum's order.
const char *const kCriterionCaptions[] = {"ค้นหาเลขใบสำคัญ", "ค้นหาชื่อ", "ค้นหาวันที่ใบสำคัญ", "ค้นหาเวลาใบสำคัญ", "ค้นหาจำนวนเงิน"};

QString byScreen(const QString &thai, const QString &english) {
    if (cglobal::Language == ScreenLanguage::Thai)
        return thai;
    if (cglobal::Language == ScreenLanguage::English)
        return english;
    return QString();
}

} // namespace

// The radio group and the model are made before layOut, which places them; the box, buttons and
// grid exist only after it, so the filters and connections follow.
DocumentSearchPage::DocumentSearchPage(QWidget *page, Shape shape, Setup setup)
    : QObject(page), shape_(std::move(shape)), setup_(std::move(setup)) {
    RadioGroup3 = new RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("  ค้นหาโดย  "), shape_.choices, page);
    RadioGroup3->setItemIndex(0);
    Query_Search = new QStandardItemModel(0, int(shape_.titles.size()), this);
    Query_Search->setObjectName(QStringLiteral("Query_Search"));
    Query_Search->setHorizontalHeaderLabels(shape_.titles);
    layOut(page);
    Edit15->installEventFilter(this);
    connect(Button24, &QPushButton::clicked, this, &DocumentSearchPage::listAll);
    connect(Button25, &QPushButton::clicked, this, &DocumentSearchPage::search);
    connect(Button6, &QPushButton::clicked, this, &DocumentSearchPage::goBack);
    connect(DBGrid4, &QTableView::clicked, this, [this](const QModelIndex &index) { copyRow(index.row()); });
    DBGrid4->installEventFilter(this);
    // The Direct style ends here: typing doesn't move the selection, and a new criterion takes
    // effect at the next search.
    if (shape_.style == Style::Direct)
        return;
    connect(Edit15, &QLineEdit::textChanged, this, &DocumentSearchPage::locate);
    connect(RadioGroup3, &RadioGroup::clicked, this, [this] {
        // Clearing the box also fires locate, which returns at once on empty text. The list is
        // then read again under the new criterion.
        Edit15->clear();
        Label13->setText(QString::fromUtf8(kCriterionCaptions[int(criterion())]));
        listAll();
        Edit15->setFocus();
    });
}

// Qt's default tab order follows the order in which widgets are created, so each style creates its
// widgets in the order the user should reach them. That is why the grid is built by a lambda:
// early for Direct, last for Browse.
void DocumentSearchPage::layOut(QWidget *page) {
    auto *v = new QVBoxLayout(page);
    auto button = [page](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto grid = [this, page] {
        DBGrid4 = new QTableView(page);
        DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
        DBGrid4->setModel(Query_Search);
        SetUpRowList(DBGrid4);
        // The position of the name column is passed on for fitting the widths, or -1 when the
        // shape has no such column.
        const auto name = std::find(shape_.columns.begin(), shape_.columns.end(), Column::Name);
        KeepColumnsFitted(DBGrid4, name == shape_.columns.end() ? -1 : int(name - shape_.columns.begin()));
    };
    auto *row = new QHBoxLayout;
    row->addWidget(RadioGroup3);
    const bool direct = shape_.style == Style::Direct;
    if (direct)
        grid();
    Label13 = new QLabel(QStringLiteral("ข้อมูลที่ค้นหา"), page);
    Label13->setObjectName(QStringLiteral("Label13"));
    Edit15 = new QLineEdit(page);
    Edit15->setObjectName(QStringLiteral("Edit15"));
    if (direct) {
        // The caption beside the box, the search before the whole list.
        Button25 = button("Button25", shape_.searchButton);
        Button24 = button("Button24", "ดูทั้งหมด");
        row->addWidget(Label13);
        row->addWidget(Edit15, 1);
        row->addWidget(Button25);
        row->addWidget(Button24);
    } else {
        // The caption over the box, the whole list before the search.
        Button24 = button("Button24", "ดูทั้งหมด");
        Button25 = button("Button25", shape_.searchButton);
        auto *boxes = new QVBoxLayout;
        boxes->addWidget(Label13);
        boxes->addWidget(Edit15);
        row->addLayout(boxes, 1);
        row->addWidget(Button24);
        row->addWidget(Button25);
    }
    Button6 = button("Button6", "กลับ");
    row->addWidget(Button6);
    if (!direct)
        grid();
    v->addLayout(row);
    v->addWidget(DBGrid4, 1);
}

// Clamps the radio index into the criteria: with three of them, -1 (nothing chosen) gives the
// first and 5 gives the third. The shape must hold at least one criterion.
SearchBy DocumentSearchPage::criterion() const {
    const int last = int(shape_.criteria.size()) - 1;
    return shape_.criteria[std::size_t(qBound(0, RadioGroup3->itemIndex(), last))];
}

// Browse lists the series anew each time the page opens. Direct keeps the rows of the last search
// and only empties the box.
void DocumentSearchPage::open() {
    if (shape_.style == Style::Browse) {
        listAll();
        Label13->setText(QString::fromUtf8(kCriterionCaptions[int(criterion())]));
        Button6->setEnabled(true);
    }
    Edit15->clear();
    Edit15->setFocus();
}

void DocumentSearchPage::tell(const QString &thai, const QString &english) const {
    const QString message = byScreen(thai, english);
    if (message.isEmpty())
        return;
    if (shape_.style == Style::Direct)
        prompter().info(message);
    else
        prompter().warning(message);
}

// Old rows go first, so a failed read, which arrives as an empty optional, leaves an empty list
// and not the previous result.
void DocumentSearchPage::show(const std::optional<std::vector<SearchRow>> &rows) {
    Query_Search->removeRows(0, Query_Search->rowCount());
    if (!rows)
        return;
    for (const SearchRow &r : *rows) {
        QList<QStandardItem *> items;
        for (const Column c : shape_.columns) {
            switch (c) {
            case Column::Number:
                items << new QStandardItem(r.invNo);
                break;
            case Column::Name:
                items << new QStandardItem(r.custName);
                break;
            case Column::Date:
                items << new QStandardItem(r.invDate);
                break;
            case Column::Time:
                items << new QStandardItem(r.invTime);
                break;
            case Column::Amount:
                // Shown with its separators; the amount itself stays beside it for comparing.
                items << new QStandardItem(FormatMask(r.sumTotal, QStringLiteral("#,##0.00")));
                items.back()->setData(r.sumTotal.toString(), Qt::UserRole);
                break;
            }
        }
        Query_Search->appendRow(items);
    }
    // Selecting a row also makes it current, so in Browse goBack has a document before the user
    // touches the grid.
    if (!rows->empty() && shape_.style == Style::Browse)
        DBGrid4->selectRow(0);
}

// The wait cursor is a stack in Qt: each set needs its restore, so a return added between the two
// would leave the cursor waiting.
void DocumentSearchPage::find(const QString &text) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty text lists the whole series.
    show(text.isEmpty() ? OpenSearchList(setup_.db(), setup_.mode(), setup_.seriesKey(), criterion())
                        : SearchSeriesDocuments(setup_.db(), setup_.mode(), setup_.seriesKey(), criterion(), text));
    QApplication::restoreOverrideCursor();
}

void DocumentSearchPage::listAll() {
    find(QString());
}

// On an empty box both styles give the message, but Direct keeps the focus where it is. After a
// search Direct goes to the grid to choose a row, while Browse goes to the back button, its first
// row being selected already.
void DocumentSearchPage::search() {
    const QString text = Edit15->text();
    if (text.isEmpty()) {
        tell(QStringLiteral("ไม่มีรายการค้นหา..."), QStringLiteral("No Data..."));
        if (shape_.style == Style::Direct)
            return;
    } else {
        find(text);
        if (shape_.style == Style::Direct)
            return DBGrid4->setFocus();
    }
    Button6->setFocus();
}

// The text a column holds: the amount as stored, not as shown.
static QString cellText(const QStandardItemModel *m, int row, int column, DocumentSearchPage::Column kind) {
    return kind == DocumentSearchPage::Column::Amount ? m->item(row, column)->data(Qt::UserRole).toString()
                                                      : m->item(row, column)->text();
}

// Moves the selection to the first row that fits the typed text, without a new query. A number
// must match whole, ignoring case: "inv001" finds "INV001", "INV00" finds nothing. Other columns
// match by their beginning, with case. Without a hit the selection stays.
void DocumentSearchPage::locate() {
    const QString text = Edit15->text().trimmed();
    if (text.isEmpty())
        return;
    const int column = qBound(0, RadioGroup3->itemIndex(), int(shape_.criteria.size()) - 1);
    const Column kind = shape_.columns[std::size_t(column)];
    for (int row = 0; row < Query_Search->rowCount(); ++row) {
        const QString value = cellText(Query_Search, row, column, kind);
        const bool hit =
            kind == Column::Number ? value.compare(text, Qt::CaseInsensitive) == 0 : value.startsWith(text);
        if (hit) {
            DBGrid4->selectRow(row);
            return;
        }
    }
}

// Copies the value in the criterion's column, so a following search looks for that same value. A
// row outside the list, such as -1 when the grid has no current row, is ignored. In Browse the new
// text also runs locate.
void DocumentSearchPage::copyRow(int row) {
    if (row < 0 || row >= Query_Search->rowCount())
        return;
    const int column = qBound(0, RadioGroup3->itemIndex(), int(shape_.criteria.size()) - 1);
    Edit15->setText(cellText(Query_Search, row, column, shape_.columns[std::size_t(column)]));
}

// An empty list gives the caller's not-found message and an empty string. Otherwise the current
// row is used, or the first if none is current. What goes out is column 0, so the shape has to put
// the document's key there.
void DocumentSearchPage::goBack() {
    const int row = DBGrid4->currentIndex().isValid() ? DBGrid4->currentIndex().row() : 0;
    if (Query_Search->rowCount() == 0) {
        tell(setup_.notFoundThai, setup_.notFoundEnglish);
        emit back(QString());
        return;
    }
    emit back(Query_Search->item(row, 0)->text());
}

// Handles only the two Enter keys, in the box and the grid. Both steps move the focus on, so
// repeated Enter walks towards the buttons, and the key is consumed so the widget doesn't act on
// it too.
bool DocumentSearchPage::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit15) {
                // Direct: Enter searches at once; an empty box lists every document of the series.
                if (shape_.style == Style::Direct)
                    find(Edit15->text());
                Button25->setFocus();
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
