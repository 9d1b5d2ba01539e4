#include "registers/cScale.h"

#include "core/cglobal.h"
#include "core/prompter.h"
#include "registers/engine/scalethresholds.h"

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

namespace {

QPushButton *toolButton(QWidget *parent, QHBoxLayout *bar, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
}

} // namespace

Tfscale::Tfscale(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fscale"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" ระดับราคาสินค้า"));
    forms::fscale = this;
    connection_ = std::make_unique<DbConnection>(objectName());

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    SpeedButton3 = toolButton(this, bar, "SpeedButton3", QStringLiteral("แ&ก้ไข "));
    SpeedButton6 = toolButton(this, bar, "SpeedButton6", QStringLiteral("&ยกเลิก"));
    SpeedButton8 = toolButton(this, bar, "SpeedButton8", QStringLiteral("บัน&ทึก"));
    SpeedButton11 = toolButton(this, bar, "SpeedButton11", QStringLiteral("Refresh"));
    SpeedButton11->hide();
    SpeedButton2 = toolButton(this, bar, "SpeedButton2", QStringLiteral("เลิก"));
    bar->addStretch();
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFixedSize(48, 48);
    Image3->setScaledContents(true);
    bar->addWidget(Image3);
    outer->addLayout(bar);

    auto *grid = new QGridLayout;
    Label9 = new QLabel(QStringLiteral("ระดับที่"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label6 = new QLabel(QStringLiteral("จำนวนหน่วย"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(Label6, 0, 1);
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

    connect(SpeedButton3, &QPushButton::clicked, this, &Tfscale::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tfscale::SpeedButton6Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &Tfscale::SpeedButton8Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &Tfscale::SpeedButton11Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QWidget::close);
}

Tfscale::~Tfscale() = default;

void Tfscale::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (firstActivation_)
        FormActivate();
}

void Tfscale::FormActivate() {
    firstActivation_ = false;
    if (!connection_->isOpen())
        prompter().warning(connection_->error());
    QPixmap help;
    if (help.load(QStringLiteral("pict_help.jpg")))
        Image3->setPixmap(help);
    if (cglobal::Language == QLatin1String("1") || cglobal::Language == QLatin1String("2")) {
        setWindowTitle(cglobal::Language == QLatin1String("1") ? QStringLiteral(" Scale Price ")
                                                               : QStringLiteral("ລະດັບລາຄາສຶນຄ້າ"));
        SpeedButton3->setText(QStringLiteral("&Edit"));
        SpeedButton6->setText(QStringLiteral("&Cancel"));
        SpeedButton8->setText(QStringLiteral("&Post"));
        SpeedButton2->setText(QStringLiteral("E&xit"));
        Label9->setText(QStringLiteral("Level"));
        Label6->setText(QStringLiteral("QTY."));
    }
    openTable();
    setBoxesEditable(false);
    setBrowseButtons();
}

void Tfscale::openTable() {
    const std::optional<ScaleRow> row = ReadScaleRow(connection_->db());
    rowId_ = row ? row->autoId : -1;
    for (int i = 0; i < 5; ++i)
        boxes().at(i)->setText(row ? row->texts[std::size_t(i)] : QString());
}

void Tfscale::setBoxesEditable(bool editable) {
    for (QLineEdit *e : boxes())
        e->setReadOnly(!editable);
}

void Tfscale::setBrowseButtons() {
    SpeedButton2->setEnabled(true);
    SpeedButton3->setEnabled(true);
    SpeedButton11->setEnabled(true);
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
}

void Tfscale::SpeedButton3Click() {
    Edit1->setFocus();
    editMode_ = QStringLiteral("edit");
    setBoxesEditable(true);
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    SpeedButton11->setEnabled(false);
}

void Tfscale::SpeedButton6Click() {
    editMode_ = QStringLiteral("normal");
    openTable();
    setBoxesEditable(false);
    setBrowseButtons();
}

void Tfscale::SpeedButton11Click() {
    openTable();
}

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
        boxes().at(check.box)->setFocus();
        return;
    }
    if (rowId_ < 0 || !SaveScaleRow(connection_->db(), rowId_, check.values)) {
        prompter().info(QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "));
        return;
    }
    editMode_ = QStringLiteral("normal");
    openTable();
    setBoxesEditable(false);
    setBrowseButtons();
}

bool Tfscale::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int at = int(boxes().indexOf(qobject_cast<QLineEdit *>(watched)));
        if (at >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            boxes().at((at + 1) % 5)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfscale::closeEvent(QCloseEvent *event) {
    connection_.reset();
    event->accept();
}
