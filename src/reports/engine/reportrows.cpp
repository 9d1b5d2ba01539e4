/*
 * Turns dates and office choices into the text and SQL that report queries filter by, lists the
 * offices found in a document table, and words the messages a report shows on failure. The date
 * key is built twice, in C++ for the bound values and in SQL for the column, and the two must
 * agree character for character. No state is kept between calls.
 */
#include "reports/engine/reportrows.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/lang.h"

// "05/03/2024" gives "20240305", so comparing keys as plain text follows the calendar. A short
// text gives a short or empty key, not an error.
QString DateKey(const QString &date) {
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

// substr counts from 1 where mid counts from 0, hence 7, 4 and 1 here. Reshaping the expression
// would stop SQLite matching it to the index.
QString DateKeySql(const QString &column) {
    return QStringLiteral("substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2)").arg(column);
}

QString AllOfficesText(ScreenLanguage language) {
    if (language == ScreenLanguage::English)
        return QStringLiteral("All");
    if (language == ScreenLanguage::Lao)
        return QStringLiteral("ທັ້ງຫມົດ");
    return QStringLiteral("ทั้งหมด");
}

QString OfficeFilterText(const QString &comboText) {
    // These must stay the same texts AllOfficesText returns; one that differed would be searched
    // for as an office number.
    if (comboText == QStringLiteral("ทั้งหมด") || comboText == QLatin1String("All") ||
        comboText == QStringLiteral("ທັ້ງຫມົດ"))
        return QString();
    return comboText.trimmed();
}

// A shop has a few offices and years of documents: the statement steps from one office to the next along
// the office index, a few lookups an office, rather than passing over every document. A document without an
// office lists as one, first, as it would in the documents' own order.
QString ReportOfficesSql(const QString &headerTable) {
    // With offices 1, 1, 2 the steps give 1, 2, then null, which ends the recursion and is dropped
    // by the last select. An empty table gives null at once and so no rows.
    return QStringLiteral("with recursive office(no) as ("
                          " select min(of_no) from %1"
                          " union all"
                          " select (select min(of_no) from %1 where of_no > office.no) from office"
                          " where office.no is not null)"
                          " select null where exists (select 1 from %1 where of_no is null)"
                          " union all"
                          " select no from office where no is not null")
        .arg(headerTable);
}

bool ReadReportOffices(const QSqlDatabase &db, const QString &headerTable, QStringList *offices, QString *error) {
    offices->clear();
    // The table name is pasted into the statement, as a name cannot be bound, so only these two
    // are let through.
    if (headerTable != QLatin1String("invoice") && headerTable != QLatin1String("order0")) {
        if (error)
            *error = QStringLiteral("no office list of %1").arg(headerTable);
        return false;
    }
    DataTable rows;
    if (!ReadDataTable(db, ReportOfficesSql(headerTable), {}, &rows, error))
        return false;
    for (const QVariantList &row : rows.rows)
        *offices << row.value(0).toString();
    return true;
}

QString ReportReadFailureText(ScreenLanguage language, const QString &reason) {
    // tri takes the Thai, English and Lao texts in that order; each ends in a space to part it
    // from the reason, which is added untranslated.
    return tri(language, QStringLiteral("ไม่สามารถอ่านข้อมูลได้ "), QStringLiteral("Cannot read the data "),
               QStringLiteral("ບໍ່ສາມາດອ່ານຂໍ້ມູນໄດ້ ")) +
           reason;
}

QString ReportTotalTooLargeText(ScreenLanguage language) {
    return tri(language, QStringLiteral("ยอดรวมมากเกินกว่าที่ระบบรับได้"), QStringLiteral("The total is too large to show"),
               QStringLiteral("ຍອດລວມຫລາຍເກີນກວ່າທີ່ລະບົບຮັບໄດ້"));
}

QString ListingChangedText(ScreenLanguage language) {
    return tri(language, QStringLiteral("ข้อมูลมีการเปลี่ยนแปลงหลังประมวลผล โปรดประมวลผลใหม่..."),
               QStringLiteral("The data changed after the report was processed: process again..."),
               QStringLiteral("ຂໍ້ມູນມີການປ່ຽນແປງຫລັງປະມວນຜົນ ກະລຸນາປະມວນຜົນໃຫມ່..."));
}

QString ListingReadAgainText(ScreenLanguage language) {
    return tri(language, QStringLiteral("ข้อมูลมีการเปลี่ยนแปลงหลังประมวลผล ประมวลผลใหม่แล้ว..."),
               QStringLiteral("The data changed after the report was processed: it has been processed again..."),
               QStringLiteral("ຂໍ້ມູນມີການປ່ຽນແປງຫລັງປະມວນຜົນ ປະມວນຜົນໃຫມ່ແລ້ວ..."));
}
