#include "app/cmain.h"

#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "core/sidefiles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QSqlError>
#include <QSqlQuery>

using namespace cglobal;

namespace {

const char *const kTitle = "Kestrom";

// Start-up runs before the screen language is known, so its failures speak Thai and English.
void startupFailure(const QString &thai, const QString &english) {
    prompter().warning(thai + QLatin1Char('\n') + english);
}

} // namespace

QString BackupFileName(const QDate &date) {
    const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("data") + text.mid(0, 2) + text.mid(3, 2) + QStringLiteral(".s3db");
}

QString BackupFolder() { return QDir::homePath() + QStringLiteral("/kestrom5/backup/"); }

void BackupOnClose(const QDate &today) {
    const QString folder = BackupFolder();
    QString error;
    // The folder is not made here: a missing folder means the shop has not set up its backup place.
    const bool copied = QDir(folder).exists() &&
                        BackupDatabaseFile(DatabasePath, folder + BackupFileName(today), &error);
    const QString home = QDir::homePath() + QStringLiteral("/kestrom5/");
    QStringList lines;
    if (copied) {
        lines << QStringLiteral("*** การ  Backup ข้้อมูล")
              << QStringLiteral("ระบบได้ทำการ Backup ข้อมูลให้แล้ว หลังจากปิดโปรแกรมแล้ว  ให้ไปที่")
              << QStringLiteral("Folder kestrom5/backup/   [ %1 ]").arg(folder)
              << QStringLiteral("Copy แฟ้ม dataxxxx.s3db เอาไปเก็บไว้ที่อื่น  เช่น FlashDrive (เพื่อความปลอดภัยในกรณีHardisk เสีย)")
              << QStringLiteral("ย้ำ **** ใช้คำสั่ง COPY *** เท่านั้นห้าม ใช้คำสั่งอื่น")
              << QStringLiteral("ควรทำเป็นประจำเมื่อมีปัญหาจะได้นำกลับมาใช้ได้ ทันที...");
    } else {
        lines << QStringLiteral("*** การ  Backup ข้้อมูล")
              << QStringLiteral("หลังจากปิดโปรแกรมแล้ว  ให้ไปที่")
              << QStringLiteral("Folder kestrom5   [ %1 ]").arg(home)
              << QStringLiteral("Copy แฟ้ม data.s3db เอาไปเก็บไว้ที่อื่น เช่น FlashDrive")
              << QStringLiteral("ย้ำ **** ใช้คำสั่ง COPY *** เท่านั้น ห้าม ใช้คำสั่งอื่น")
              << QStringLiteral("ควรทำเป็นประจำเมื่อมีปัญหาจะได้นำกลับมาใช้ได้ ทันที...");
    }
    prompter().info(lines.join(QLatin1Char('\r')));
}

Tmain::Tmain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main"));
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    forms::main = this;
    startedOk_ = FormCreate();
}

Tmain::~Tmain() = default;

bool Tmain::FormCreate() {
    move(1, 1);

    const std::optional<QString> library = ReadSideFile(QStringLiteral("app_path.txt"));
    if (!library) {
        startupFailure(QStringLiteral("อ่านแฟ้ม \"app_path.txt\" ไม่ได้ (%1)").arg(QDir::currentPath()),
                       QStringLiteral("Cannot read the file \"app_path.txt\" in %1.").arg(QDir::currentPath()));
        return false;
    }
    LibraryPath = *library;
    const std::optional<QString> provider = ReadSideFile(QStringLiteral("app_provider.txt"));
    if (!provider) {
        startupFailure(QStringLiteral("อ่านแฟ้ม \"app_provider.txt\" ไม่ได้ (%1)").arg(QDir::currentPath()),
                       QStringLiteral("Cannot read the file \"app_provider.txt\" in %1.").arg(QDir::currentPath()));
        return false;
    }
    DatabasePath = *provider;

    prompter().info(DatabasePath);
    prompter().info(LibraryPath);

    Database1_ = std::make_unique<DbConnection>(QStringLiteral("main"), DatabasePath);
    if (!Database1_->isOpen()) {
        startupFailure(QStringLiteral("เปิดฐานข้อมูลไม่ได้ \"%1\"").arg(DatabasePath), Database1_->error());
        Database1_.reset();
        return false;
    }

    resize(1007, 30); // the menu bar is all that shows
    PrintCaller.clear();
    DisableMainMenus();
    SetStartValues();
    if (!loadSettings())
        return false;
    ThaiDateSettings = {QStringLiteral("/"), QStringLiteral(":"), QStringLiteral("DD/MM/yyyy"),
                        QStringLiteral("hh:mm:ss")};
    ApplyMenuLanguage();
    setWindowTitle(QString::fromLatin1(kTitle));
    return true;
}

bool Tmain::loadSettings() {
    QSqlQuery shop(Database1_->db());
    if (!shop.exec(QStringLiteral(" select of_no, of_name , of_add1, of_add2, langque, lang_bill, of_tel from prismsys "))) {
        startupFailure(QStringLiteral("อ่านค่าระบบไม่ได้ \"%1\"").arg(DatabasePath),
                       QStringLiteral("Cannot read the settings of \"%1\": %2").arg(DatabasePath, shop.lastError().text()));
        return false;
    }
    if (shop.next()) {
        ShopName = shop.value(1).toString().trimmed();
        ShopAddressWord = FirstWord(shop.value(2).toString());
        ShopTel = shop.value(6).toString();
        Language = shop.value(4).toString();
        BillLanguage = shop.value(5).toString();
    }
    shop.finish();

    QSqlQuery vat(Database1_->db());
    if (vat.exec(QStringLiteral("select have_vat,type_vat,view1,line1,hide_date,line4 from prismsys")) && vat.next()) {
        HaveVat = vat.value(0).toString();
        TypeVat = vat.value(1).toString();
    }
    return true;
}

void Tmain::DisableMainMenus() {}

void Tmain::ApplyMenuLanguage() {}

void Tmain::FormCloseQuery() {
    const bool hadDatabase = Database1_ != nullptr;
    Database1_.reset();
    // Without a database there is nothing to copy (start-up stopped before opening it).
    if (hadDatabase)
        BackupOnClose(QDate::currentDate());
}

void Tmain::FormClose() {
    Database1_.reset();
    QCoreApplication::exit(0);
}

void Tmain::closeEvent(QCloseEvent *event) {
    if (!closed_) {
        closed_ = true;
        FormCloseQuery();
        FormClose();
    }
    event->accept();
}
