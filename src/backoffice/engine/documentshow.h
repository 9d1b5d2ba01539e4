#pragma once

#include "backoffice/engine/documentheader.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/documentparty.h"
#include "core/lang.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// A document as a window shows it: header, party and lines read together, or nothing of them. The
// reads share one read frame, so a file held by another workstation keeps the window waiting one busy
// timeout at most (the frame's first read), never once per read; and a window that could not read keeps
// the document it showed instead of showing half of another.
namespace backoffice {

struct ShownDocument {
    bool ok = false;    // everything was read
    QString why;        // when not ok: what to tell the user, in the language asked for
    bool found = false; // a document was there to show
    DocumentHeader header;
    DocumentParty party; // the register's row of the header's party (empty when gone)
    std::vector<DocumentLine> lines;
};

// which() names the document inside the frame: its number, an empty text for none, nothing when that
// read failed.
ShownDocument ReadShownDocument(const QSqlDatabase &db, int mode, const std::function<std::optional<QString>()> &which,
                                ScreenLanguage language);

// Why a document could not be read: another workstation holds the file, or the database's own words.
QString DocumentReadFailedMessage(ScreenLanguage language, bool busy, const QString &detail = QString());

} // namespace backoffice
