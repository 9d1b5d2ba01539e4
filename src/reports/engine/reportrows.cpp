#include "reports/engine/reportrows.h"

#include "core/cglobal.h"
#include "core/database.h"
#include "core/lang.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

int ReportRows::column(const QString &field) const {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportRows::value(int row, const QString &field) const {
    const int c = column(field);
    if (row < 0 || row >= rows.size() || c < 0)
        return QVariant();
    return rows.at(row).value(c);
}

bool ReadReportRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, ReportRows *out,
                    QString *error, const QStringList &fields) {
    *out = ReportRows();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    const QSqlRecord record = q.record();
    const int columns = record.count();
    if (fields.isEmpty()) {
        for (int c = 0; c < columns; ++c)
            out->fields << record.fieldName(c);
    } else {
        out->fields = fields;
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        out->rows << row;
    }
    if (q.lastError().isValid()) {
        // A read that stopped half-way (a busy or damaged file) must not pass for a short report.
        if (error)
            *error = q.lastError().text();
        *out = ReportRows();
        return false;
    }
    return true;
}

QString DateKey(const QString &date) {
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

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
    if (comboText == QStringLiteral("ทั้งหมด") || comboText == QLatin1String("All") ||
        comboText == QStringLiteral("ທັ້ງຫມົດ"))
        return QString();
    return comboText.trimmed();
}

bool ReadReportOffices(const QSqlDatabase &db, const QString &headerTable, QStringList *offices, QString *error) {
    offices->clear();
    if (headerTable != QLatin1String("invoice") && headerTable != QLatin1String("order0")) {
        if (error)
            *error = QStringLiteral("no office list of %1").arg(headerTable);
        return false;
    }
    ReportRows rows;
    if (!ReadReportRows(db, QStringLiteral("select distinct(of_no) from %1 order by of_no").arg(headerTable), {}, &rows,
                        error))
        return false;
    for (const QVariantList &row : rows.rows)
        *offices << row.value(0).toString();
    return true;
}

QString ReportReadFailureText(ScreenLanguage language, const QString &reason) {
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
