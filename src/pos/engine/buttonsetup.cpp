#include "pos/engine/buttonsetup.h"

#include "core/columnwidths.h"
#include "core/database.h"
#include "core/lang.h"
#include "pos/engine/quickbuttons.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString notSaved(ScreenLanguage language) {
    return tri(language, QStringLiteral("ไม่สามารถบันทึกข้อมูลได้"), QStringLiteral("The data was not saved."),
               QStringLiteral("ບໍ່ສາມາດບັນທຶກຂໍ້ມູນໄດ້"));
}

// An empty box is stored as the empty text, as the rows were delivered, never as NULL.
QString text(const QString &value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// A button holds what it was given from a product: its caption starts as the product's name, and the
// code and the name are the product's own. Each is held to the width of the product column it comes
// from, not to the narrower widths older files declared for the button columns (SQLite keeps the
// value whole either way), so every product the register holds can go on a button.
std::optional<TooLongValue> tooLongForButton(const QSqlDatabase &db, const ButtonAssignment &a) {
    struct Copied {
        const char *column;
        const char *productColumn;
        const QString &value;
    };
    const Copied copied[] = {
        {"de_aliase", "pro_name", a.caption}, {"de_pro_no", "pro_no", a.proNo}, {"de_pro_name", "pro_name", a.proName}};
    for (const Copied &c : copied) {
        const QString column = QString::fromLatin1(c.column);
        int width = ColumnWidth(db, QStringLiteral("product"), QString::fromLatin1(c.productColumn));
        if (width <= 0)
            width = ColumnWidth(db, QStringLiteral("declare_product"), column);
        const int length = int(c.value.toUcs4().size());
        if (width > 0 && length > width)
            return TooLongValue{QStringLiteral("declare_product"), column, c.value, width, length};
    }
    return std::nullopt;
}

bool isButtonNumber(const QString &number) {
    for (int i = 0; i < kQuickButtonCount; ++i) {
        if (QuickButtonNumber(i) == number)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<ButtonSetupRow>> ReadButtonSetup(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name"
                                " from declare_product order by de_no"))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    std::vector<ButtonSetupRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).toString()});
    return rows;
}

QString EmptyButtonCaption() {
    return QStringLiteral("ว่าง");
}

ButtonSaveOutcome SaveButtonAssignment(const QSqlDatabase &db, const ButtonAssignment &a, ScreenLanguage language) {
    if (!isButtonNumber(a.number))
        return {false, notSaved(language)};
    if (const std::optional<TooLongValue> tooLong = tooLongForButton(db, a))
        return {false, TooLongMessage(*tooLong)};

    Transaction tx(db);
    if (!tx.begin())
        return {false, tx.failureMessage()};
    QSqlQuery q(db);
    if (!Exec(q,
              QStringLiteral(" update declare_product  set  de_no = ?, de_aliase = ?, de_pro_no = ?, de_pro_name = ?"
                             " where de_no = ?"),
              {a.number, text(a.caption), text(a.proNo), text(a.proName), a.number})) {
        tx.noteFailure(q.lastError());
        return {false, tx.failureMessage()};
    }
    // The row may have gone from the file meanwhile; an update of nothing must not pass for a save.
    if (q.numRowsAffected() < 1)
        return {false, notSaved(language)};
    if (!tx.commit())
        return {false, tx.failureMessage()};
    return {true, QString()};
}

std::optional<std::vector<ButtonProduct>> ReadButtonProducts(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select pro_no, pro_name from product order by pro_name"))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    std::vector<ButtonProduct> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString()});
    return rows;
}
