#pragma once

#include <QString>
#include <QStringList>

// Files the program cannot use as its database, as a shop meets them:
//   "not a database"    a text file where the database should be (a path file pointing at the wrong file);
//   "damaged"           a database whose first page keeps its header but not the table of tables after it;
//   "damaged settings"  a database whose settings table's page is overwritten: it opens, its settings do not read;
//   "missing"           nothing at the path.
// Anything else is a sound copy of from.
bool MakeUnopenableFile(const QString &kind, const QString &from, const QString &path);
