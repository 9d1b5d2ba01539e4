/*
 * Copies the by-name row of ReadSettingsRow into the fields of ShopSettings, converting each value
 * to text or a number. A failed read gives no result, while an empty table gives a result with
 * found false and the defaults.
 */
#include "core/shopsettings.h"

#include "core/settingsstore.h"

#include <QVariant>

std::optional<ShopSettings> ReadShopSettings(const QSqlDatabase &db, QString *error, bool *busy) {
    const std::optional<SettingsRow> row = ReadSettingsRow(db, error, busy);
    if (!row)
        return std::nullopt;
    ShopSettings s;
    s.found = row->found;
    if (!s.found)
        return s;
    // A column the table lacks reads as empty text, just as NULL does, because the map then gives
    // an invalid QVariant.
    auto text = [&row](const char *column) { return row->text(QString::fromLatin1(column)); };
    s.ofNo = text("of_no");
    s.ofBranch = text("of_branch");
    s.ofName = text("of_name");
    s.ofAdd1 = text("of_add1");
    s.ofAdd2 = text("of_add2");
    s.ofAdd4 = text("of_add4");
    s.ofZip = text("of_zip");
    s.ofTel = text("of_tel");
    s.ofFax = text("of_fax");
    s.ofEmail = text("of_email");
    s.ofTaxid = text("of_taxid");
    s.langque = text("langque");
    s.langBill = text("lang_bill");
    // Columns count from 1, the array from 0: index 0 reads prefix1 and index 7 reads prefix8.
    for (std::size_t i = 0; i < s.prefix.size(); ++i)
        s.prefix[i] = row->text(QStringLiteral("prefix%1").arg(i + 1));
    s.line1 = text("line1");
    s.line2 = text("line2");
    s.line3 = text("line3");
    s.line4 = text("line4");
    s.line5 = text("line5");
    s.line6 = text("line6");
    s.view1 = text("view1");
    s.view2 = text("view2");
    s.hideDate = text("hide_date");
    s.fgSn = text("fg_sn");
    // NULL or text that is no number gives 0.
    s.prnTop = row->value(QStringLiteral("prn_top")).toDouble();
    s.prnLeft = row->value(QStringLiteral("prn_left")).toDouble();
    s.haveVat = text("have_vat");
    s.typeVat = text("type_vat");
    s.autoMix = text("auto_mix");
    s.posChkStk = text("pos_chk_stk");
    s.comPort = text("com_port");
    s.posPass = text("pos_pass");
    s.touch = text("touch");
    s.skinRent = text("skin_rent");
    return s;
}
