// Pieces every bench shares: each bench is its own program, so these stay inline in this header.
#pragma once

#include "core/database.h"
#include "core/prompter.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <cstdio>
#include <optional>
#include <vector>

namespace bench {

// A bench runs unattended: nothing is asked, every message is printed.
class PrintingPrompter final : public Prompter {
public:
    void info(const QString &text, const QString &) override { std::printf("message: %s\n", qPrintable(text)); }
    void warning(const QString &text, const QString &) override { info(text, {}); }
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override {
        return std::nullopt;
    }
};

// True when the bench was given its shop file; prints the usage otherwise.
inline bool hasFileArgument(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return false;
    }
    return true;
}

// True when the connection is open; prints why it is not otherwise.
inline bool connectionOpen(const DbConnection &conn) {
    if (!conn.isOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(conn.error()));
        return false;
    }
    return true;
}

// Every product code of the file in the order the rows were written.
inline std::vector<QString> productCodes(const QSqlDatabase &db) {
    std::vector<QString> codes;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("select pro_no from product order by rowid"));
    while (q.next())
        codes.push_back(q.value(0).toString());
    return codes;
}

} // namespace bench
