#include "core/readahead.h"

#include "core/database.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace {

// The blocks between the two threads: filled ones waiting for the caller, emptied ones for the reader.
struct Hand {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<RowBlock>> filled;
    std::deque<std::unique_ptr<RowBlock>> empty;
    bool readerDone = false;
    bool readerOutOfMemory = false;
    std::atomic<bool> stop{false};
};

void stepIntoBlocks(RowScan &scan, Hand &hand, int linesPerBlock, int encodedFrom) {
    bool more = true;
    while (more) {
        std::unique_ptr<RowBlock> block;
        {
            std::unique_lock lock(hand.mutex);
            hand.changed.wait(lock, [&] { return !hand.empty.empty() || hand.stop.load(); });
            if (hand.stop.load())
                break;
            block = std::move(hand.empty.front());
            hand.empty.pop_front();
        }
        block->reset(scan.columnCount(), linesPerBlock, encodedFrom);
        while (block->lineCount() < linesPerBlock) {
            block->append(scan);
            if (hand.stop.load(std::memory_order_relaxed) || !scan.next()) {
                more = false;
                break;
            }
        }
        std::lock_guard lock(hand.mutex);
        hand.filled.push_back(std::move(block));
        hand.changed.notify_all();
    }
}

// Steps scan (already on a row) into blocks until the end, a failure or a stop; finishes the statement on
// this thread, so no read lock outlives the pass. A block that cannot grow ends the pass as a failure
// rather than ending the program from a thread nobody waits on.
void readBlocks(RowScan &scan, Hand &hand, int linesPerBlock, int encodedFrom) {
    bool outOfMemory = false;
    try {
        stepIntoBlocks(scan, hand, linesPerBlock, encodedFrom);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    }
    scan.finish();
    std::lock_guard lock(hand.mutex);
    hand.readerOutOfMemory = outOfMemory;
    hand.readerDone = true;
    hand.changed.notify_all();
}

// Stops and joins the reading thread on every way out of the caller's loop, an exception included.
struct Joiner {
    Hand &hand;
    std::thread thread;
    ~Joiner() {
        {
            std::lock_guard lock(hand.mutex);
            hand.stop = true;
            hand.changed.notify_all();
        }
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

ReadAheadResult ReadAhead(RowScan &scan, const ReadAheadPass &pass) {
    ReadAheadResult r;
    auto fail = [&](const QSqlError &e) {
        r.sqlError = e;
        r.error = DatabaseErrorReason(e);
        return r;
    };
    if (!scan.next()) {
        if (!scan.ok())
            return fail(scan.sqlError());
        r.ok = true;
        return r;
    }
    if (pass.beforeFirstLine && !pass.beforeFirstLine(&r.error)) {
        scan.finish();
        return r;
    }

    Hand hand;
    for (int i = 0; i < std::max(1, pass.blocksAhead) + 1; ++i)
        hand.empty.push_back(std::make_unique<RowBlock>());
    bool failed = false;
    {
        Joiner joiner{hand, std::thread(readBlocks, std::ref(scan), std::ref(hand), std::max(1, pass.linesPerBlock),
                                        pass.encodedFrom)};
        CopiedLine line;
        for (;;) {
            std::unique_ptr<RowBlock> block;
            {
                std::unique_lock lock(hand.mutex);
                hand.changed.wait(lock, [&] { return !hand.filled.empty() || hand.readerDone; });
                if (hand.filled.empty())
                    break;
                block = std::move(hand.filled.front());
                hand.filled.pop_front();
            }
            for (int i = 0; i < block->lineCount() && !failed; ++i) {
                line.moveTo(block.get(), i);
                failed = pass.perLine && !pass.perLine(line, &r.error);
            }
            if (failed)
                break;
            std::lock_guard lock(hand.mutex);
            hand.empty.push_back(std::move(block));
            hand.changed.notify_all();
        }
    }
    // The reader has finished the statement and is joined: its outcome is safe to read here.
    if (failed)
        return r;
    if (hand.readerOutOfMemory) {
        r.error = QStringLiteral("not enough memory to read the rows");
        return r;
    }
    if (!scan.ok())
        return fail(scan.sqlError());
    r.ok = true;
    return r;
}
