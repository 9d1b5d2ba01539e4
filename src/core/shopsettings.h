#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The shop's settings (the first row of prismsys) as the program uses them. Every reader goes through
// ReadShopSettings, which reads the stored row each time: nothing is kept between reads, so what a
// settings window has just saved, or another workstation, is what the next reader sees.
struct ShopSettings {
    bool found = false; // false: the table has no row and every value is empty
    QString ofNo, ofBranch, ofName, ofAdd1, ofAdd2, ofAdd4, ofZip, ofTel, ofFax, ofEmail, ofTaxid;
    QString langque, langBill;
    std::array<QString, 8> prefix; // prefix1 .. prefix8, index 0 for mode 1
    QString line1, line2, line3, line4, line5, line6;
    QString view1, view2, hideDate, fgSn;
    double prnTop = 0;
    double prnLeft = 0;
    QString haveVat, typeVat, autoMix, posChkStk, comPort, posPass, touch, skinRent;
};

// The settings as stored, NULL read as empty text. Nothing when the row cannot be read (the reason in
// *error, and in *busy whether another workstation held the file); a ShopSettings with found false when
// the table is empty.
std::optional<ShopSettings> ReadShopSettings(const QSqlDatabase &db, QString *error = nullptr, bool *busy = nullptr);
