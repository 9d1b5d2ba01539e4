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

// Why path could not be written, from the error the system gave (err) and from what the folder and the file
// are now: a user mends a missing folder, a read-only one or a full disk, not an error number.
PdfDocument::Failure PdfFileFailure(const QString &path, int err);
