#pragma once
// Writing a PDF file: the thread that deflates a page's drawing while the next is painted, and why a file
// could not be written.

#include "pdf/pdfdocument.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Deflates pages' drawings on a thread of its own while the next pages are painted. The thread is woken
// for a few pages at a time, not for each: waking it costs more than deflating a page of a listing.
class Deflater {
public:
    Deflater();
    ~Deflater();
    // Hands over a page's drawing; the pages are deflated in the order they are given.
    void give(std::string raw);
    // The page given longest ago, deflated, into *deflated, and its drawing's buffer into *spare for the next
    // page. Without wait, false when it is not deflated yet; with wait, waits for it (false when no page is
    // out).
    bool take(QByteArray *deflated, std::string *spare, bool wait);

private:
    void run();

    static constexpr std::size_t Batch = 16; // the pages the thread is woken for
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<std::string> given_;
    std::deque<std::pair<QByteArray, std::string>> deflated_; // with the drawing's buffer
    std::size_t out_ = 0;                                     // pages given and not taken
    bool idle_ = false, waiting_ = false, hurry_ = false, quit_ = false;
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
