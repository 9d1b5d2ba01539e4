#include "pdftools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

bool run(const QString &program, const QStringList &args, QString *out, bool zeroExit = true) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || (zeroExit && p.exitCode() != 0))
        return false;
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

} // namespace

PdfInfo ReadPdfInfo(const QString &pdf) {
    PdfInfo info;
    QString out;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &out))
        return info;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    if (size.hasMatch())
        info.pagePts = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    return info;
}

QString PdfText(const QString &pdf, int page) {
    QStringList args = {QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << pdf << QStringLiteral("-");
    QString out;
    return run(QStringLiteral("pdftotext"), args, &out) ? out : QString();
}

QStringList ScanPdfPage(const QString &pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QString out;
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
              QStringLiteral("-l"), QString::number(page), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
              prefix},
             &out))
        return {};
    const QStringList images = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    if (images.size() != 1)
        return {};
    // zbarimg exits with 4 when it finds no symbol: that is an empty answer, not a failure.
    if (!run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(images.first())}, &out, false))
        return {};
    QStringList symbols = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &s : symbols)
        s = s.trimmed();
    symbols.sort();
    return symbols;
}
