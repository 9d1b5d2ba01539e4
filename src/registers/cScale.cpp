/*
 * Edits the five quantities kept in a single table row, switching between a read-only state and an
 * edit state. FormActivate and browse load the row, Edit opens the boxes, and Save or Cancel leads
 * back to browse, which reads the table afresh. editMode_ tells whether saving is allowed, and
 * rowId_, set by openTable, tells which row is written. Reading and writing share one connection,
 * opened in the constructor and closed with the window.
 */
#include "registers/cScale.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "registers/engine/scalethresholds.h"
#include "ui/commonwidgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfscale::Tfscale(QWidget *parent) : QWidget(parent, Qt::Window) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("fscale"));
    // Closing destroys the object, so it has to be created with new and must not be used after it
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ระดับราคาสินค้า"));
    forms::fscale = this;
    // Opened ahead of the first activation, because FormActivate checks the connection and then
    // reads the row through it.
    connection_.open();
    AtFirstShowOrActivation(this, [this] { FormActivate(); });

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    SpeedButton3 = AddToolButton(this, bar, QStringLiteral("SpeedButton3"), QStringLiteral("แ&ก้ไข "));
    SpeedButton6 = AddToolButton(this, bar, QStringLiteral("SpeedButton6"), QStringLiteral("&ยกเลิก"));
    SpeedButton8 = AddToolButton(this, bar, QStringLiteral("SpeedButton8"), QStringLiteral("บัน&ทึก"));
    SpeedButton11 = AddToolButton(this, bar, QStringLiteral("SpeedButton11"), QStringLiteral("Refresh"));
    SpeedButton11->hide();
    SpeedButton2 = AddToolButton(this, bar, QStringLiteral("SpeedButton2"), QStringLiteral("เลิก"));
    bar->addStretch();
    Image3 = AddHelpPicture(this, bar);
    outer->addLayout(bar);

    auto *grid = new QGridLayout;
    Label9 = new QLabel(QStringLiteral("ระดับที่"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label6 = new QLabel(QStringLiteral("จำนวนหน่วย"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(Label6, 0, 1);
    // The loop fills the members Edit1 to Edit5 through their addresses. For i = 0 it creates
    // "Edit1" and puts it in grid row 1, since row 0 holds the headings; boxes() returns usable
    // pointers only once all five are set.
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->installEventFilter(this);
        *edits[i] = e;
        grid->addWidget(new QLabel(QString::number(i + 1), this), i + 1, 0);
        grid->addWidget(e, i + 1, 1);
    }
    outer->addLayout(grid);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(QStringLiteral("ระดับราคา: ระดับ 1 ตั้งแต่ 1 หน่วย, ระดับ 2 ตั้งแต่ 6, ระดับ 3 ตั้งแต่ 12, "
                                       "ระดับ 4 ตั้งแต่ 24, ระดับ 5 ตั้งแต่ 48 หน่วย"));
    Memo1->setEnabled(false);
    Memo1->hide();
    outer->addStretch();

    // After a save or a cancel the levels are edited again from Edit.
    SetNextWork(this, {SpeedButton3});
    SetCancelWork(this, SpeedButton6);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tfscale::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tfscale::SpeedButton6Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Tfscale::SpeedButton8Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &Tfscale::SpeedButton11Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
}

Tfscale::~Tfscale() = default;

// The Thai captions come from the constructor and are replaced only for English and Lao. Those two
// share the English button and heading texts and differ in the window title alone.
void Tfscale::FormActivate() {
    WarnIfNotOpen(connection_);
    ShowHelpPicture(Image3);
    if (cglobal::Language == ScreenLanguage::English || cglobal::Language == ScreenLanguage::Lao) {
        setWindowTitle(cglobal::Language == ScreenLanguage::English ? QStringLiteral(" Scale Price ")
                                                                    : QStringLiteral("ລະດັບລາຄາສຶນຄ້າ"));
        SpeedButton3->setText(QStringLiteral("&Edit"));
        SpeedButton6->setText(QStringLiteral("&Cancel"));
        SpeedButton8->setText(QStringLiteral("&Post"));
        SpeedButton2->setText(QStringLiteral("E&xit"));
        Label9->setText(QStringLiteral("Level"));
        Label6->setText(QStringLiteral("QTY."));
    }
    browse();
}

// Back to the stored quantities, read-only.
void Tfscale::browse() {
    // Reading the row again throws away whatever was typed, which is all that Cancel needs, and
    // after a save it shows what the table really holds.
    editMode_ = QStringLiteral("normal");
    openTable();
    setBoxesEditable(false);
    setButtons(false);
}

// Remembers the id of the row along with its texts. When no row can be read, rowId_ becomes -1 and
// the boxes go blank, and SpeedButton8Click then refuses to save.
void Tfscale::openTable() {
    const std::optional<ScaleRow> row = ReadScaleRow(connection_.db());
    rowId_ = row ? row->autoId : -1;
    for (int i = 0; i < 5; ++i)
        boxes().at(i)->setText(row ? row->texts[std::size_t(i)] : QString());
}

void Tfscale::setBoxesEditable(bool editable) {
    SetReadOnly(boxes(), !editable);
}

// Splits the buttons into two sets that are never enabled together: Exit, Edit and Refresh while
// browsing, Cancel and Save while editing.
void Tfscale::setButtons(bool editing) {
    for (QPushButton *b : {SpeedButton2, SpeedButton3, SpeedButton11})
        b->setEnabled(!editing);
    SpeedButton6->setEnabled(editing);
    SpeedButton8->setEnabled(editing);
}

// Editing starts from the texts already in the boxes; the row is not read again.
void Tfscale::SpeedButton3Click() {
    Edit1->setFocus();
    editMode_ = QStringLiteral("edit");
    setBoxesEditable(true);
    setButtons(true);
}

void Tfscale::SpeedButton6Click() {
    browse();
    FocusNextWork(this);
}

void Tfscale::SpeedButton11Click() {
    openTable();
}

// Checks the five texts as a whole before anything is written. Each refusal returns before browse,
// so the typed texts and the edit state stay and the user can correct them.
void Tfscale::SpeedButton8Click() {
    if (editMode_ != QLatin1String("edit"))
        return;
    std::array<QString, 5> texts;
    for (int i = 0; i < 5; ++i)
        texts[std::size_t(i)] = boxes().at(i)->text().trimmed();
    const ScaleCheck check = CheckScaleTexts(texts);
    if (check.result == ScaleCheck::Empty) {
        prompter().info(QStringLiteral("ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"));
        return;
    }
    // Every sale reads these quantities: a text that is not a number is refused, not stored.
    if (check.result == ScaleCheck::NotANumber) {
        prompter().info(QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        // check.box counts from 0, so a bad text in Edit3 arrives as 2.
        boxes().at(check.box)->setFocus();
        return;
    }
    // A missing row is caught first, and the write is then not attempted. What gets stored are the
    // converted values, not the typed texts.
    if (rowId_ < 0 || !SaveScaleRow(connection_.db(), rowId_, check.values)) {
        prompter().info(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "));
        return;
    }
    browse();
    FocusNextWork(this);
}

// Anything but a line edit casts to null, which is not in the list and gives -1. Enter moves on in
// a ring: from Edit2 (index 1) to index 2, and from Edit5 (index 4) to (4 + 1) % 5 = 0, Edit1.
// Returning true keeps the key from being handled again.
bool Tfscale::eventFilter(QObject *watched, QEvent *event) {
    const int at = int(boxes().indexOf(qobject_cast<QLineEdit *>(watched)));
    if (at >= 0 && IsEnterKey(event)) {
        boxes().at((at + 1) % 5)->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfscale::closeEvent(QCloseEvent *event) {
    connection_.close();
    event->accept();
}
