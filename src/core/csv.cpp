/*
 * Turns tabular data into quoted text lines and replaces the target file through a QSaveFile. The
 * model and query overloads build the whole text in memory and hand it to writeLines, while the
 * CsvNext overload streams rows in blocks and the bool overload merely adapts to it. Each of these
 * paths gets hold of a first record before a file is opened, so an empty source leaves an existing
 * file alone. All values pass through fieldText, and the messages depend on the shared
 * cglobal::Language.
 */
#include "core/csv.h"

#include "core/cglobal.h"
#include "core/prompter.h"

#include <QAbstractItemModel>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

namespace {

// A field's own text, without display format: reals with the fifteen significant digits a stored
// real carries, so 0.1 + 0.2 reads 0.3 as it always did.
QString fieldText(const QVariant &value) {
    // Tested first, because a null real would otherwise convert to 0 and be written as a figure
    // instead of ''.
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole numbers, most of a register's reals, read the same as below and cost far less to write.
        if (d == std::trunc(d) && std::abs(d) < 1e15 && !std::signbit(d))
            return QString::number(static_cast<qint64>(d));
        // Reached by fractions, by magnitudes from 1e15 up (1e15 reads 1e+15) and by negative
        // zero, whose sign the integer cast would lose.
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

QByteArray csvLine(const QStringList &items) {
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += QLatin1Char('\'') + items[i] + QLatin1Char('\'');
    }
    return line.toUtf8() + "\r\n";
}

void tellNoData() {
    prompter().info(cglobal::Language == ScreenLanguage::Thai ? QStringLiteral("ไม่มีรายการ...")
                                                              : QStringLiteral("No Data..."));
}

// Any language other than these three gets no message, whereas tellNoData falls back to English.
void tellIfKnownLanguage(const QString &th, const QString &en, const QString &lo) {
    const ScreenLanguage lang = cglobal::Language;
    if (lang == ScreenLanguage::Thai)
        prompter().info(th);
    else if (lang == ScreenLanguage::English)
        prompter().info(en);
    else if (lang == ScreenLanguage::Lao)
        prompter().info(lo);
}

// Callers name the file under "CSV\\" as well as "CSV/"; this system's folders use "/".
QString csvPath(const QString &fileName) {
    // Works on a copy, so the messages still show the name as the caller spelled it.
    return QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void tellNotSaved() {
    tellIfKnownLanguage(QStringLiteral("ไม่สามารถดำเนิการได้..."), QStringLiteral(" File not save..."),
                        QStringLiteral(" ໄມ່ສາມາຮຸດຳເນຶນກາຮໄດ້..."));
}

void tellSaved(const QString &fileName) {
    tellIfKnownLanguage(QStringLiteral("บันทึกลงแฟ้ม  ") + fileName + QStringLiteral(" สำเร็จ..."),
                        QStringLiteral("Save  ") + fileName + QStringLiteral(" OK..."),
                        QStringLiteral("ບິນທຄກລງແັ້ມ  ") + fileName + QStringLiteral("ສຳເຮ໊ຂ..."));
}

// The && chain reaches commit only after a complete write. Otherwise the QSaveFile is destroyed
// uncommitted, which discards its temporary file.
bool writeLines(const QString &fileName, const QByteArray &content) {
    QSaveFile file(csvPath(fileName));
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (!saved) {
        tellNotSaved();
        return false;
    }
    tellSaved(fileName);
    return true;
}

// A column beyond the query's record has an empty field name there, so it falls through to the
// header text.
QString modelFieldName(const QAbstractItemModel &model, int column) {
    if (const auto *sql = qobject_cast<const QSqlQueryModel *>(&model)) {
        const QString name = sql->record().fieldName(column);
        if (!name.isEmpty())
            return name;
    }
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Tests isValid, not isNull: an SQL null is a valid variant and stays an empty field, and only a
// missing edit value falls back to the display text.
QVariant modelValue(const QAbstractItemModel &model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    QVariant value = model.data(index, Qt::EditRole);
    return value.isValid() ? value : model.data(index, Qt::DisplayRole);
}

} // namespace

bool ExportDataSetToFile(const QString &FileName, QAbstractItemModel &DataSet) {
    // A query model hands its rows over in batches; the file must hold all of them.
    while (DataSet.canFetchMore(QModelIndex()))
        DataSet.fetchMore(QModelIndex());
    // Counted after the fetch loop, since rowCount covers only the rows fetched so far.
    const int rows = DataSet.rowCount(), columns = DataSet.columnCount();
    if (rows <= 0) {
        tellNoData();
        return false;
    }
    QStringList items;
    for (int c = 0; c < columns; ++c)
        items << modelFieldName(DataSet, c);
    QByteArray content = csvLine(items);
    for (int r = 0; r < rows; ++r) {
        items.clear();
        for (int c = 0; c < columns; ++c)
            items << fieldText(modelValue(DataSet, r, c));
        content += csvLine(items);
    }
    return writeLines(FileName, content);
}

bool ExportDataSetToFile(const QString &FileName, QSqlQuery &DataSet) {
    if (!DataSet.isActive() || !DataSet.first()) {
        tellNoData();
        return false;
    }
    const QSqlRecord fields = DataSet.record();
    QStringList items;
    for (int c = 0; c < fields.count(); ++c)
        items << fields.fieldName(c);
    QByteArray content = csvLine(items);
    // first() already stands on a record, so each pass writes before it advances; a plain while
    // (next()) would skip the first one.
    do {
        items.clear();
        for (int c = 0; c < fields.count(); ++c)
            items << fieldText(DataSet.value(c));
        content += csvLine(items);
    } while (DataSet.next());
    return writeLines(FileName, content);
}

bool ExportDataSetToFile(const QString &FileName, const QStringList &fields,
                         const std::function<bool(QVariantList &row)> &next) {
    // CsvNext is a scoped enum and does not convert to bool, so this call picks the streaming
    // overload and not this one again.
    return ExportDataSetToFile(FileName, fields,
                               [&next](QVariantList &row) { return next(row) ? CsvNext::Row : CsvNext::End; });
}

bool ExportDataSetToFile(const QString &FileName, const QStringList &fields,
                         const std::function<CsvNext(QVariantList &row)> &next) {
    QVariantList row;
    CsvNext got = next(row);
    if (got == CsvNext::Failed)
        return false;
    if (got == CsvNext::End) {
        tellNoData();
        return false;
    }
    // The save file stands beside the old one until commit, so a failure anywhere keeps the old file.
    QSaveFile file(csvPath(FileName));
    // Once false it stays false: the loop ends, flush writes no more, and the failure is told once
    // at the end.
    bool writable = file.open(QIODevice::WriteOnly);
    // Lines gather in one buffer, encoded and written a block at a time: few writes, little memory.
    constexpr qsizetype kBlock = 1 << 18;
    QString text;
    // Runs only between whole lines, so a surrogate pair is never split between two UTF-8
    // conversions.
    auto flush = [&file, &text, &writable] {
        const QByteArray bytes = text.toUtf8();
        writable = writable && file.write(bytes) == bytes.size();
        text.clear();
    };
    auto addLine = [&text](qsizetype count, const auto &itemAt) {
        for (qsizetype c = 0; c < count; ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            text += QLatin1Char('\'');
            text += itemAt(c);
            text += QLatin1Char('\'');
        }
        text += QLatin1String("\r\n");
    };
    addLine(fields.size(), [&fields](qsizetype c) { return fields.at(c); });
    while (writable && got == CsvNext::Row) {
        // The header fixes the width: with three fields, a row of two values gets '' as its third
        // item, and a fourth value would be ignored.
        addLine(fields.size(), [&row](qsizetype c) { return c < row.size() ? fieldText(row.at(c)) : QString(); });
        if (text.size() >= kBlock)
            flush();
        // Cleared so that a source that appends its values starts from an empty row.
        row.clear();
        got = next(row);
    }
    // Checked before the write result, so a failed read stays silent even if a block could not be
    // written either.
    if (got == CsvNext::Failed) {
        file.cancelWriting();
        return false;
    }
    // Writes the last lines, which did not fill a block.
    if (writable)
        flush();
    if (!writable || !file.commit()) {
        tellNotSaved();
        return false;
    }
    tellSaved(FileName);
    return true;
}
