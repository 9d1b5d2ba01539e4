// The product register's barcode label sheet and product pictures.
#include "core/database.h"
#include "core/filechooser.h"
#include "core/lang.h"
#include "core/prompter.h"
#include "print/cprnlabel.h"
#include "print/reportoutput.h"
#include "registers/cRef_Part_Sql.h"
#include "registers/picturefiles.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the barcode page and the picture page of the product register and handles their buttons.
// To print, the product is read again from the database, its details and the forty tick states go
// into sheet_, the code is checked against the chosen barcode kind, and the sheet's report is
// previewed. A new picture passes through chosenPicture_: Button13Click sets it after a successful
// load, Button20Click stores that file under the product code, and an empty value means there is
// nothing to store. Both builders rely on the record page, because they connect its buttons and
// put widgets into its layout. The folder name is relative, so it is resolved from the current
// directory.
const QString PictureFolder = QStringLiteral("picture");

// Runs a handler when the watched label is clicked.
class ClickFilter : public QObject {
public:
    // The parent owns the filter. Image1 is passed as both parent and watched label, so the two go
    // away together and the handler cannot outlive the label.
    ClickFilter(QObject *parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    // Reacts to the release of any mouse button, then returns the base class result, which is
    // false, so the label still receives the event.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString productMessage(const QString &code, const QString &name, Money price) {
    return QStringLiteral("Product Code : ") + code + QLatin1Char('\n') + QStringLiteral("Product Name :") + name +
           QLatin1Char('\n') + QStringLiteral("Price :") + FormatMask(price, QStringLiteral("#,##0.00"));
}

void warn(const QString &th, const QString &en, const QString &lo) {
    prompter().warning(tri(th, en, lo));
}

} // namespace

// Button1 is made by buildRecordPage, which therefore has to run before this method connects it.
void TRef_Part_Sql::buildBarcodePage() {
    sheet_ = std::make_unique<TBarcodeSheet>();
    barcode = new QWidget(tabsheet1);
    barcode->setObjectName(QStringLiteral("barcode"));
    auto *grid = new QGridLayout(barcode);
    for (int row = 0; row < 10; ++row) {
        auto *all =
            new QCheckBox(row < 9 ? QStringLiteral("Row%1 -----").arg(row + 1) : QStringLiteral("Row10 ----"), barcode);
        all->setObjectName(QStringLiteral("ChkAllRow%1").arg(row + 1));
        ChkAllRow[std::size_t(row)] = all;
        grid->addWidget(all, row, 0);
        // clicked comes only from the user, not from setChecked, and the row is captured by value
        // because the loop variable is gone when the handler runs. The handler takes rows counted
        // from 1.
        connect(all, &QCheckBox::clicked, this, [this, row] { ChkAllRowClick(row + 1); });
        for (int column = 0; column < 4; ++column) {
            // Boxes are numbered 1 to 40 across the rows: row 2, column 3 gives 2 * 4 + 3 + 1 =
            // 12, which is named CheckBox12 and kept at index 11.
            const int n = row * 4 + column + 1;
            auto *box = new QCheckBox(QStringLiteral("Barcode%1").arg(n), barcode);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
            CheckBox[std::size_t(n - 1)] = box;
            grid->addWidget(box, row, column + 1);
        }
    }
    Button15 = pushButton(barcode, "Button15", QStringLiteral("พิมพ์ บาร์โค๊ด 'EAN13'"));
    Button17 = pushButton(barcode, "Button17", QStringLiteral("พิมพ์ บาร์โค๊ด 'CODE 128'"));
    Button14 = pushButton(barcode, "Button14", QStringLiteral("กลับ"));
    grid->addWidget(Button15, 10, 1);
    grid->addWidget(Button17, 10, 2);
    grid->addWidget(Button14, 10, 4);
    grid->setRowStretch(11, 1);
    tabsheet1->addTab(barcode, QStringLiteral("barcode"));
    connect(Button1, &QPushButton::clicked, this, &TRef_Part_Sql::Button1Click);
    connect(Button14, &QPushButton::clicked, this, &TRef_Part_Sql::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &TRef_Part_Sql::Button15Click);
    connect(Button17, &QPushButton::clicked, this, &TRef_Part_Sql::Button17Click);
}

// Adds the small picture to the record page's own grid and builds a separate page with a larger
// preview. It needs Spare and Button13 from buildRecordPage.
void TRef_Part_Sql::buildPicturePage() {
    // The picture and its file name stand at the right of the record page, beside the first rows.
    auto *grid = qobject_cast<QGridLayout *>(Spare->layout());
    Image1 = new QLabel(Spare);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(150, 150);
    // The picture is stretched to fill the fixed square, whatever its own proportions, so a large
    // photograph cannot push the boxes of the record page apart.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->installEventFilter(new ClickFilter(Image1, [this] { Image1Click(); }));
    Label57 = new QLabel(QStringLiteral("ชื่อแฟ้มรูปสินค้า"), Spare);
    Label57->setObjectName(QStringLiteral("Label57"));
    // The cast gives null if the record page has no grid layout. The two widgets then stay
    // children of Spare without a place in a layout.
    if (grid) {
        // The record page fills columns 0 to 3, so column 4 is free. The picture covers rows 1 to
        // 6 and its file name follows in row 7.
        grid->addWidget(Image1, 1, 4, 6, 1, Qt::AlignTop);
        grid->addWidget(Label57, 7, 4, Qt::AlignTop);
    }

    tab_picture = new QWidget(tabsheet1);
    tab_picture->setObjectName(QStringLiteral("tab_picture"));
    auto *page = new QVBoxLayout(tab_picture);
    Image5 = new QLabel(tab_picture);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(360, 360);
    Image5->setScaledContents(true);
    Image5->setFrameShape(QFrame::Box);
    Button19 = pushButton(tab_picture, "Button19", QStringLiteral("กลับ/ยกเลิก"));
    Button20 = pushButton(tab_picture, "Button20", QStringLiteral("กลับ/ใช้รูปนี้"));
    page->addWidget(Image5);
    page->addWidget(Button19);
    page->addWidget(Button20);
    page->addStretch();
    tabsheet1->addTab(tab_picture, QStringLiteral("tab_picture"));
    connect(Button13, &QPushButton::clicked, this, &TRef_Part_Sql::Button13Click);
    connect(Button19, &QPushButton::clicked, this, &TRef_Part_Sql::Button19Click);
    connect(Button20, &QPushButton::clicked, this, &TRef_Part_Sql::Button20Click);
}

// ---- Barcode label sheet -----------------------------------------------------------------------

void TRef_Part_Sql::Button1Click() {
    // Button14Click goes back to this row, so it has to be noted before the barcode page is shown.
    keptRow_ = controller_->currentRow();
    tabsheet1->setCurrentWidget(barcode);
}

// The row is restored before the record is drawn, because ShowProductRecord reads whatever row the
// controller stands on.
void TRef_Part_Sql::Button14Click() {
    tabsheet1->setCurrentWidget(Spare);
    controller_->setCurrentRow(keptRow_);
    ShowProductRecord();
}

// Copies the row box's state to its four labels, so unticking it clears them too. Row 3 covers
// indexes 8 to 11.
void TRef_Part_Sql::ChkAllRowClick(int row) {
    const bool on = ChkAllRow[std::size_t(row - 1)]->isChecked();
    for (int column = 0; column < 4; ++column)
        CheckBox[std::size_t((row - 1) * 4 + column)]->setChecked(on);
}

// The shown product as the sheet prints it; false when there is none.
bool TRef_Part_Sql::openSheetProduct(QString *code, QString *name, Money *price) {
    // The lookup uses the code of the controller's current row, not the text in the code box. The
    // output arguments are written only when a product is found.
    const std::optional<LabelProduct> product =
        ReadLabelProduct(connection_.db(), controller_->text(QStringLiteral("pro_no")));
    if (!product)
        return false;
    *code = product->code;
    *name = product->name;
    *price = product->price;
    // The ticks are copied at each print, so sheet_ follows the boxes as they stand when the
    // button is pressed.
    for (int n = 0; n < 40; ++n)
        sheet_->Ticked[std::size_t(n)] = CheckBox[std::size_t(n)]->isChecked();
    // The text line shows the first sale price of the shown row.
    sheet_->SetProduct(*code, *name, Money::fromVariant(controller_->value(QStringLiteral("pro_sprice"))));
    return true;
}

void TRef_Part_Sql::Button15Click() {
    sheet_->SheetBarcodeKind = QStringLiteral("EAN13");
    QString code, name;
    Money price;
    if (!openSheetProduct(&code, &name, &price))
        return;
    // No check digit is added here: a code of 12 digits is refused just like one of 14.
    if (code.size() != 13) {
        prompter().info(QStringLiteral("Not Ean13 format..."));
        return;
    }
    // Thirteen characters that are not an EAN-13 number would print bars that scan as another code.
    const QString problem = TBarcodeSheet::Ean13Problem(code);
    // An empty text means that the code passed; otherwise the text itself is the warning shown.
    if (!problem.isEmpty()) {
        prompter().warning(problem);
        return;
    }
    PreviewReport(sheet_->RLReport1);
    // This price is the one ReadLabelProduct returned, while Button17Click shows pro_sprice of the
    // current row.
    prompter().info(productMessage(code, name, price) + QLatin1Char('\n'));
}

void TRef_Part_Sql::Button17Click() {
    QString code, name;
    Money price;
    if (!openSheetProduct(&code, &name, &price))
        return;
    // A trial encoding: only its success is used, so a code that Code 128 cannot hold is refused
    // before any message or preview.
    if (!EncodeBarcode(BarcodeKind::Code128, code).ok()) {
        warn(
            QStringLiteral("รหัส %1 พิมพ์เป็นบาร์โค๊ด Code 128 ไม่ได้ (ใช้ได้เฉพาะตัวอักษรภาษาอังกฤษ ตัวเลข และเครื่องหมาย)").arg(code),
            QStringLiteral("The code %1 cannot be printed as Code 128 (Latin letters, digits and signs only)")
                .arg(code),
            QStringLiteral("ລະຫັດ %1 ພິມເປັນບາໂຄດ Code 128 ບໍ່ໄດ້").arg(code));
        return;
    }
    prompter().info(productMessage(code, name, Money::fromVariant(controller_->value(QStringLiteral("pro_sprice")))));
    // Set only after the code has passed, so a refused code leaves the sheet's barcode kind as it
    // was.
    sheet_->SheetBarcodeKind = QStringLiteral("CODE128");
    PreviewReport(sheet_->RLReport1);
}

// ---- Product pictures --------------------------------------------------------------------------

// A missing, unreadable or non-picture file shows "temp.jpg", or nothing, and the window goes on.
void TRef_Part_Sql::ShowProductPicture(const QString &code, const QString &notFoundText) {
    // The label text is also the file name loaded below, so it has to be set first: code A1 is
    // looked up as A1.jpg in the picture folder.
    Label57->setText(code + QStringLiteral(".jpg"));
    QPixmap picture;
    if (!picture.load(QDir(PictureFolder).filePath(Label57->text()))) {
        Label57->setText(notFoundText);
        // The result is not tested here. If this load fails too, the pixmap stays null, and the
        // check below empties the label so that the previous product's picture does not remain.
        picture.load(QDir(PictureFolder).filePath(QStringLiteral("temp.jpg")));
    }
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(picture);
}

void TRef_Part_Sql::Button13Click() {
    tabsheet1->setCurrentWidget(tab_picture);
    // Forgets an earlier choice before the chooser opens. If the user cancels, Button20Click then
    // finds an empty path and stores nothing.
    chosenPicture_.clear();
    Image5->clear();
    const std::optional<QString> file = fileChooser().openFile(
        tri(QStringLiteral("รูปสินค้า"), QStringLiteral("Product picture"), QStringLiteral("ຮູບສິນຄ້າ")),
        QStringLiteral("Pictures (*.jpg *.jpeg *.bmp *.png);;All (*)"));
    if (!file || file->isEmpty())
        return;
    QPixmap picture;
    // Loading doubles as the check that the file is a picture, which matters because the chooser
    // also offers all files.
    if (!picture.load(*file)) {
        warn(QStringLiteral("แฟ้มนี้ไม่ใช่รูปภาพ หรืออ่านไม่ได้: ") + *file,
             QStringLiteral("This file is not a picture or cannot be read: ") + *file,
             QStringLiteral("ແຟ້ມນີ້ບໍ່ແມ່ນຮູບ ຫຼື ອ່ານບໍ່ໄດ້: ") + *file);
        return;
    }
    // Kept only after the file has loaded, since Button20Click takes a non-empty path as the order
    // to store it.
    chosenPicture_ = *file;
    Image5->setPixmap(picture);
}

void TRef_Part_Sql::Image1Click() {
    // The page only enlarges the current picture here. With no chosen path, Button20Click just
    // returns to the record page.
    chosenPicture_.clear();
    Image5->setPixmap(Image1->pixmap(Qt::ReturnByValue));
    tabsheet1->setCurrentWidget(tab_picture);
}

void TRef_Part_Sql::Button19Click() {
    chosenPicture_.clear();
    tabsheet1->setCurrentWidget(Spare);
}

void TRef_Part_Sql::Button20Click() {
    // The code comes from the box, so it is the typed one during an edit. It is trimmed because it
    // becomes the file name.
    const QString code = DBEdit6->text().trimmed();
    tabsheet1->setCurrentWidget(Spare);
    if (chosenPicture_.isEmpty())
        return;
    const QString target = PictureFileOf(PictureFolder, code);
    // The code names the file: one that would leave the picture folder (a "/" in it) is not used.
    if (target.isEmpty()) {
        warn(QStringLiteral("รหัสสินค้านี้ใช้เป็นชื่อแฟ้มรูปไม่ได้: ") + code,
             QStringLiteral("This product code cannot name a picture file: ") + code,
             QStringLiteral("ລະຫັດສິນຄ້ານີ້ໃຊ້ເປັນຊື່ແຟ້ມຮູບບໍ່ໄດ້: ") + code);
        return;
    }
    // The full path serves only the message, to tell the user where the file was to go; the copy
    // itself uses the relative target.
    const QString shownTarget = QDir::current().absoluteFilePath(target);
    if (!ReplacePictureFile(chosenPicture_, target)) {
        warn(QStringLiteral("ไม่สามารถเก็บรูปสินค้าได้ รูปเดิมยังอยู่: ") + shownTarget,
             QStringLiteral("Cannot store the product picture; the old one is kept: ") + shownTarget,
             QStringLiteral("ບໍ່ສາມາດເກັບຮູບສິນຄ້າໄດ້ ຮູບເດີມຍັງຢູ່: ") + shownTarget);
        // Loads the picture from the folder again, so the page shows what is really stored there
        // and not the file that failed to be copied.
        ShowProductPicture(code, QStringLiteral("Not Found ..."));
        return;
    }
    chosenPicture_.clear();
    ShowProductPicture(code, QStringLiteral("Not Found ..."));
}
