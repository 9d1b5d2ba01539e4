/*
 * Keeps the texts of the table how in six boxes above a grid of the rows. The RegisterController
 * holds the rows, the current row and the mode, and fillGrid and ShowHowRecord redraw the grid and
 * the boxes from it. A click in the grid moves the controller's row. Add and Edit note that row in
 * keptRow_, open the boxes and swap the toolbar; a successful Save or a Cancel locks them again
 * and returns to browsing. The controller works on the window's own connection and is dropped
 * before it when the window closes.
 */
#include "registers/cRef_How.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "registers/registersave.h"
#include "ui/commonwidgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order is that of boxes(), of the captions and of the grid columns, since all are paired by
// index. Index 1, how_type, belongs to Edit6 and index 2, how_to1, to Edit2, so the box numbers do
// not follow the columns. A change of order here must be made in each of those lists.
const char *const columns[] = {"how_no", "how_type", "how_to1", "how_to2", "how_to3", "how_to4"};

bool english() {
    return cglobal::Language == ScreenLanguage::English;
}

} // namespace

TRef_How::TRef_How(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("Ref_How"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ฉลาก / วิธีใช้ / เอกสารกำกับ"));
    PlaceOnScreen(this, QPoint(100, 50));
    forms::Ref_How = this;
    connection_.open();
    AtFirstShowOrActivation(this, [this] { FormActivate(); });
    // The controller is given the database of connection_, so the connection is opened first.
    controller_ = std::make_unique<RegisterController>(LabelTextRegister(), connection_.db());

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    SpeedButton1 = AddToolButton(this, bar, QStringLiteral("SpeedButton1"), QStringLiteral("เ&พิ่ม"));
    SpeedButton3 = AddToolButton(this, bar, QStringLiteral("SpeedButton3"), QStringLiteral("แ&ก้ไข "));
    SpeedButton4 = AddToolButton(this, bar, QStringLiteral("SpeedButton4"), QStringLiteral("ล&บ"));
    SpeedButton11 = AddToolButton(this, bar, QStringLiteral("SpeedButton11"), QStringLiteral("Refresh"));
    SpeedButton6 = AddToolButton(this, bar, QStringLiteral("SpeedButton6"), QStringLiteral("&ยกเลิก"));
    Button8 = AddToolButton(this, bar, QStringLiteral("Button8"), QStringLiteral("บัน&ทึก"));
    SpeedButton2 = AddToolButton(this, bar, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    bar->addStretch();
    Image3 = AddHelpPicture(this, bar);
    outer->addLayout(bar);

    static const char *const thai[] = {"รหัส",
                                       "ประเภทการใช้งาน",
                                       "ข้อความที่ 1 / ขนาด / ปริมาณ / น้อย",
                                       "ข้อความที่ 2 / ขนาด / ปริมาณ / ปานกลาง",
                                       "ข้อความที่ 3 / ขนาด / ปริมาณ / มาก",
                                       "ข้อความที่ 4 / ความถี่ในการใช้งาน"};
    static const char *const boxNames[] = {"Edit1", "Edit6", "Edit2", "Edit3", "Edit4", "Edit5"};
    // Pointers to the members let one loop create the boxes and store each in its own member. The
    // order must match boxNames and columns.
    QLineEdit **edits[] = {&Edit1, &Edit6, &Edit2, &Edit3, &Edit4, &Edit5};
    auto *form = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(QString::fromUtf8(thai[i]), this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        captions_ << l;
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(boxNames[i]));
        e->installEventFilter(this);
        // The typing limit comes from the register's field that names this box, so the object name
        // has to be set before the lookup. A box without a field, or with a length of 0, gets no
        // limit here.
        if (const RegisterField *f = LabelTextRegister().fieldOfBox(e->objectName()); f && f->maxLength > 0)
            LimitTyping(e, f->maxLength);
        *edits[i] = e;
        form->addWidget(l, i, 0);
        form->addWidget(e, i, 1);
    }
    outer->addLayout(form);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel_ = new QStandardItemModel(this);
    DBGrid1->setModel(gridModel_);
    SetUpRowList(DBGrid1);
    KeepColumnsFitted(DBGrid1, 1);
    outer->addWidget(DBGrid1);
    resize(760, 520);
    SetNextWork(this, {SpeedButton1});
    SetCancelWork(this, SpeedButton6);

    connect(SpeedButton1, &QPushButton::clicked, this, &TRef_How::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRef_How::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRef_How::SpeedButton4Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TRef_How::SpeedButton11Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRef_How::SpeedButton6Click);
    connect(Button8, &QPushButton::clicked, this, &TRef_How::Button8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
    // Selecting a row from code raises this signal too. The comparison with the controller's row
    // ends that round trip: ShowHowRecord selects the row the controller is already on, and the
    // handler returns. Clearing the grid gives an invalid index, and closing the window leaves no
    // controller; both are ignored. The selection model comes with setModel, so this connection
    // must follow it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!controller_ || !current.isValid() || controller_->currentRow() == current.row())
                    return;
                controller_->setCurrentRow(current.row());
                ShowHowRecord();
            });
}

TRef_How::~TRef_How() = default;

// After the window has closed there is no controller, and the mode then reads as Normal.
QString TRef_How::RegisterEditMode() const {
    return RegisterModeText(controller_ ? controller_->mode() : RegisterMode::Normal);
}

QString TRef_How::EditCode() const {
    return controller_ ? controller_->EditCode() : QString();
}

void TRef_How::FormActivate() {
    WarnIfNotOpen(connection_);
    ShowHelpPicture(Image3);
    if (english()) {
        static const char *const en[] = {"Assign Name",    "Assign Type ",   "Assign Level 1",
                                         "Assign Level 2", "Assign Level 3", "Assign Timming"};
        for (int i = 0; i < 6; ++i)
            captions_.at(i)->setText(QString::fromLatin1(en[i]));
        SpeedButton1->setText(QStringLiteral("&Add"));
        SpeedButton3->setText(QStringLiteral("&Edit"));
        SpeedButton4->setText(QStringLiteral("&Delete"));
        SpeedButton11->setText(QStringLiteral("&Refresh"));
        SpeedButton6->setText(QStringLiteral("&Cancel"));
        Button8->setText(QStringLiteral("&Save"));
        SpeedButton2->setText(QStringLiteral("E&xit"));
    }
    // The rows are loaded before the grid is filled from them, and the grid before the record is
    // shown, because ShowHowRecord may select a grid row.
    controller_->reload();
    fillGrid();
    ShowHowRecord();
    setToolbar(false);
    setBoxesEditable(false);
}

void TRef_How::fillGrid() {
    // Filling the grid walks the controller through its rows, which moves the current row. The row
    // is kept here and put back after the loop, or the last row would become the current one.
    const int keep = controller_->currentRow();
    // Clearing the model drops its header labels as well, so the titles are set again on each
    // fill.
    gridModel_->clear();
    static const char *const th[] = {
        "รหัส", "ประเภทการใช้งาน", "ขนาด / ปริมาณ / น้อย", "ขนาด / ปริมาณ / กลาง", "ขนาด / ปริมาณ / มาก", "ความถี่ในการใช้งาน"};
    static const char *const en[] = {"How No", "How Type", "How To 1", "How To 2", "How To 3", "Timming to Use"};
    QStringList titles;
    for (int i = 0; i < 6; ++i)
        titles << (english() ? QString::fromLatin1(en[i]) : QString::fromUtf8(th[i]));
    gridModel_->setHorizontalHeaderLabels(titles);
    // The texts are few; the rows come from the controller so that grid and record agree.
    for (int r = 0; r < controller_->rowCount(); ++r) {
        controller_->setCurrentRow(r);
        QList<QStandardItem *> items;
        for (const char *c : columns)
            items << new QStandardItem(controller_->text(QString::fromLatin1(c)));
        gridModel_->appendRow(items);
    }
    controller_->setCurrentRow(keep);
    if (controller_->currentRow() >= 0)
        DBGrid1->selectRow(controller_->currentRow());
}

void TRef_How::ShowHowRecord() {
    for (int i = 0; i < 6; ++i)
        boxes().at(i)->setText(controller_->text(QString::fromLatin1(columns[i])));
    // The grid follows only when it stands on another row. A negative row means there is no record
    // to select.
    if (controller_->currentRow() >= 0 && DBGrid1->currentIndex().row() != controller_->currentRow())
        DBGrid1->selectRow(controller_->currentRow());
}

void TRef_How::setToolbar(bool editing) {
    // Browsing and editing use opposite halves of the toolbar: while a record is being typed only
    // Cancel and Save work, otherwise only the others do.
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2})
        b->setEnabled(!editing);
    SpeedButton6->setEnabled(editing);
    Button8->setEnabled(editing);
    // Moving in the list while typing would overwrite the typed boxes with another row.
    DBGrid1->setEnabled(!editing);
}

void TRef_How::setBoxesEditable(bool editable) {
    SetReadOnly(boxes(), !editable);
}

void TRef_How::SpeedButton1Click() {
    // The focus leaves Add before setToolbar disables it. A disabled button that holds the focus
    // would pass it on to the next widget in the tab order.
    Edit1->setFocus();
    // Noted before the controller enters the add, so that Cancel can return to the row shown until
    // now.
    keptRow_ = controller_->currentRow();
    controller_->startAdd();
    setBoxesEditable(true);
    for (QLineEdit *e : boxes())
        e->clear();
    setToolbar(true);
}

void TRef_How::SpeedButton3Click() {
    if (controller_->rowCount() == 0)
        return;
    Edit1->setFocus();
    keptRow_ = controller_->currentRow();
    controller_->startEdit();
    setBoxesEditable(true);
    setToolbar(true);
}

void TRef_How::Button8Click() {
    if (controller_->mode() == RegisterMode::Normal)
        return;
    if (Edit1->text().isEmpty()) {
        prompter().info(QStringLiteral("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"));
        return;
    }
    // Read before the save, after which the mode may no longer tell an add from an edit.
    const bool adding = controller_->mode() == RegisterMode::Add;
    QHash<QString, QString> values;
    for (int i = 0; i < 6; ++i)
        values.insert(QString::fromLatin1(columns[i]), boxes().at(i)->text());
    // A duplicate code is refused: two rows of one code would leave the products' link ambiguous.
    const SaveRefusal refusal{QStringLiteral("รหัสข้อมูลซ้ำ ..."),
                              QStringLiteral("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"),
                              QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "),
                              Edit1,
                              nullptr,
                              [this](const QString &column) -> QWidget * {
                                  // Finds the box of the column a refusal names, whatever its
                                  // letter case: HOW_TO1 matches index 2 and gives Edit2. A column
                                  // outside the list gives no box.
                                  for (int i = 0; i < 6; ++i)
                                      if (column.compare(QLatin1String(columns[i]), Qt::CaseInsensitive) == 0)
                                          return boxes().at(i);
                                  return nullptr;
                              }};
    // A refused save returns with the boxes still open and the toolbar still in its editing state,
    // so the typed texts can be corrected and saved again.
    if (!AnswerSaveResult(*controller_, controller_->save(values), refusal))
        return;
    setBoxesEditable(false);
    // An add goes to the last row and an edit returns to the row it began on. This comes before
    // fillGrid, which keeps whatever row is current.
    if (adding)
        controller_->last();
    else
        controller_->setCurrentRow(keptRow_);
    fillGrid();
    ShowHowRecord();
    setToolbar(false);
    FocusNextWork(this);
}

void TRef_How::SpeedButton6Click() {
    controller_->cancel();
    // keptRow_ was set when the add or edit began. Showing that row replaces whatever was typed
    // with the stored texts.
    controller_->setCurrentRow(keptRow_);
    ShowHowRecord();
    setBoxesEditable(false);
    setToolbar(false);
    FocusNextWork(this);
}

void TRef_How::SpeedButton4Click() {
    if (controller_->rowCount() == 0)
        return;
    if (!prompter().question(DeleteQuestion()))
        return;
    // Delete is disabled during an add or edit and the boxes are read-only outside them, so the
    // code box holds the code of the shown row. After a failure the grid and record are redrawn
    // too.
    if (controller_->remove(Edit1->text()) == RegisterController::DeleteResult::Failed)
        prompter().warning(controller_->lastError());
    fillGrid();
    ShowHowRecord();
}

void TRef_How::SpeedButton11Click() {
    controller_->reload();
    fillGrid();
    ShowHowRecord();
}

// Checks a new code as its box is left. In an edit the code may stay as it is, so the check is
// confined to Add. Save is disabled while the code is taken and enabled again when the box is left
// with a free one.
void TRef_How::Edit1Exit() {
    if (controller_->mode() != RegisterMode::Add)
        return;
    if (controller_->codeExists(Edit1->text())) {
        prompter().info(QStringLiteral("รหัสข้อมูลซ้ำ ..."));
        // The box is being left at this moment. Waiting for the event loop lets that focus change
        // finish first, otherwise it would take the focus away again.
        QTimer::singleShot(0, Edit1, qOverload<>(&QWidget::setFocus));
        Button8->setEnabled(false);
    } else {
        Button8->setEnabled(true);
    }
}

bool TRef_How::eventFilter(QObject *watched, QEvent *event) {
    // An object that is no line edit casts to null, which is not in the list, so it gives -1 and
    // is passed on.
    const int at = int(boxes().indexOf(qobject_cast<QLineEdit *>(watched)));
    if (at < 0 || !controller_)
        return QWidget::eventFilter(watched, event);
    // Enter walks the boxes in the order of boxes(): Edit1, Edit6, then Edit2 to Edit5. Edit5 is
    // the last, so it is handled apart and at + 1 stays within the list. From there Enter goes to
    // Save during an add or edit, and back to Edit2 when browsing.
    if (IsEnterKey(event)) {
        if (watched != Edit5)
            boxes().at(at + 1)->setFocus();
        else if (controller_->mode() != RegisterMode::Normal)
            Button8->setFocus();
        else
            Edit2->setFocus();
        return true;
    }
    // Cancel and Exit end an Add whatever the code box holds.
    if (watched == Edit1 && LeaveCheckWanted(event, {SpeedButton6, SpeedButton2}))
        Edit1Exit();
    return QWidget::eventFilter(watched, event);
}

void TRef_How::closeEvent(QCloseEvent *event) {
    // The controller works on this connection's database and goes first. Its null pointer also
    // tells the event filter and the grid handler that the window is closing.
    controller_.reset();
    connection_.close();
    event->accept();
}
