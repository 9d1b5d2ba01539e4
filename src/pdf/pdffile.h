#pragma once
// Writing a PDF file: the thread that deflates a page's drawing while the next is painted, and why a file
// could not be written.

#include "pdf/pdfdocument.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Deflates one page's drawing on a thread of its own while the next page is painted.
class Deflater {
public:
    Deflater();
    ~Deflater();
    // Hands over a page's drawing; one at a time (take the one before first).
    void give(std::string raw);
    // Waits for the page given last, deflated; *spare gets its drawing's buffer back for the next page.
    QByteArray take(std::string *spare);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string raw_;
    QByteArray deflated_;
    bool given_ = false, done_ = false, quit_ = false;
    std::thread thread_;
};

// Writes bytes as the whole of the file at path: into a file of its own beside it, every write checked,
// synced to the disk and only then put in path's place, so that a full disk or a failed write leaves the
// file that was there as it was and no part of the new one. False with why the system refused (*failure
// names a reason a user can mend, *why gives the system's own word).
bool WriteWholeFile(const QString &path, const QByteArray &bytes, PdfDocument::Failure *failure, QString *why);

// Why path could not be written, from the error the system gave (err) and from what the folder and the file
// are now: a user mends a missing folder, a read-only one or a full disk, not an error number.
PdfDocument::Failure PdfFileFailure(const QString &path, int err);
