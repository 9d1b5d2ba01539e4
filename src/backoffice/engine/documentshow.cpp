/*
 * Loads everything a window needs to show one document inside a single read transaction. A
 * throwaway select takes the lock first; only then is the caller asked which document it wants,
 * and its header, party and lines follow in that order. A failure at any step returns a fresh
 * result holding nothing but the reason, so half-read parts never reach the caller. The
 * transaction is closed by ReadFrame's destructor on every path out.
 */
#include "backoffice/engine/documentshow.h"

#include "core/counterrepair.h"
#include "core/database.h"
#include "core/lang.h"

#include <QSqlError>
#include <QSqlQuery>

namespace backoffice {

namespace {

// A deferred frame: the first read takes the file's shared lock and the later ones need no other, so
// only the first can wait on another workstation. It changes nothing and ends with a rollback.
class ReadFrame {
public:
    // When begin fails, open_ stays false, and the destructor then does not roll back a
    // transaction this object never started.
    explicit ReadFrame(const QSqlDatabase &db) : db_(db) { open_ = ExecSql(db_, QStringLiteral("begin")); }
    ~ReadFrame() {
        if (open_)
            ExecSql(db_, QStringLiteral("rollback"));
    }
    // A copy would send a second rollback for the same transaction when it is destroyed.
    ReadFrame(const ReadFrame &) = delete;
    ReadFrame &operator=(const ReadFrame &) = delete;

private:
    QSqlDatabase db_;
    bool open_ = false;
};

ShownDocument failedRead(ScreenLanguage language, bool busy, const QString &detail = QString()) {
    ShownDocument out;
    out.why = DocumentReadFailedMessage(language, busy, detail);
    return out;
}

} // namespace

ShownDocument ReadShownDocument(const QSqlDatabase &db, int mode, const std::function<std::optional<QString>()> &which,
                                ScreenLanguage language) {
    const CounterKind *kind = KindOf(mode);
    if (!kind)
        return failedRead(language, false);
    const ReadFrame frame(db);
    {
        // The read that takes the lock, with the database's answer at hand.
        QSqlQuery first(db);
        // Only Exec's outcome counts: an empty table passes too, since no row is fetched or looked
        // at.
        if (!Exec(first, QStringLiteral("select 1 from %1 limit 1").arg(QLatin1String(kind->headerTable)))) {
            const QSqlError error = first.lastError();
            return failedRead(language, ClassifyWriteFailure(error) == WriteFailure::Busy, DatabaseErrorReason(error));
        }
    }
    const std::optional<QString> number = which();
    if (!number)
        return failedRead(language, false);
    ShownDocument out;
    // An empty number is a successful read of no document: ok is true while found stays false, as
    // for a number that has no header.
    if (number->isEmpty()) {
        out.ok = true;
        return out;
    }
    const HeaderRead header = ReadDocumentHeader(db, mode, *number);
    if (!header.ok)
        return failedRead(language, false);
    if (header.found) {
        // A header without a party code skips the lookup and leaves the party empty; that is no
        // failure.
        if (!header.header.custNo.isEmpty()) {
            const PartyRead party = FindPartyByCode(db, mode, header.header.custNo);
            if (!party.ok)
                return failedRead(language, false);
            out.party = party.party;
        }
        std::optional<std::vector<DocumentLine>> lines = ReadDocumentLines(db, mode, *number);
        if (!lines)
            return failedRead(language, false);
        out.lines = std::move(*lines);
        out.header = header.header;
        out.found = true;
    }
    out.ok = true;
    return out;
}

QString DocumentReadFailedMessage(ScreenLanguage language, bool busy, const QString &detail) {
    if (busy)
        return tri(language, QStringLiteral("อ่านเอกสารไม่ได้ตอนนี้: เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่ รอสักครู่แล้วลองใหม่อีกครั้ง"),
                   QStringLiteral("Cannot read the document now: another workstation is using the data file. "
                                  "Wait a moment and try again."),
                   QStringLiteral("ອ່ານເອກະສານບໍ່ໄດ້ຕອນນີ້: ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່ ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"));
    QString text = tri(language, QStringLiteral("อ่านเอกสารไม่ได้"), QStringLiteral("Cannot read the document"),
                       QStringLiteral("ອ່ານເອກະສານບໍ່ໄດ້"));
    // A detail of " disk full " ends the text as ": disk full"; a blank one leaves just a full
    // stop.
    return text + (detail.trimmed().isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detail.trimmed());
}

} // namespace backoffice
