#include "print/pagedpdf.h"

#include "print/reportoutput.h"

#include <QPainter>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A page as the thread that paints a listing gets it: its texts and rules in a few blocks of memory, the
// rare other elements (pictures, bar codes, wrapped texts) whole. A page's placed elements are each a few
// cache lines with a text of its own: handing them to the other thread, and laying the next page out in
// their memory after it read them, costs more than copying what they draw.
struct DrawList {
    struct Item {
        QRectF rect;
        ElementKind kind = ElementKind::Label;
        Qt::Alignment alignment;
        bool clip = false;
        int font = 0;   // a text's font among fonts
        int textAt = 0; // a text's characters in chars
        int textSize = 0;
        int whole = -1; // an element drawn as it is, among wholes
    };
    std::vector<Item> items;
    std::vector<char16_t> chars;
    std::vector<ReportFont> fonts;
    std::vector<PlacedElement> wholes;

    void clear() {
        items.clear();
        chars.clear();
        fonts.clear();
        wholes.clear();
    }

    // What the page draws, in the order it draws it.
    void fill(const PreparedPage &page) {
        clear();
        int lastFont = -1;
        for (const PlacedElement &e : page.elements) {
            Item item;
            item.rect = e.rect;
            item.kind = e.kind;
            switch (e.kind) {
            case ElementKind::Label:
            case ElementKind::DataText:
            case ElementKind::PageNumber:
                if (e.text.isEmpty())
                    continue;
                if (!e.wordWrap) {
                    item.alignment = e.alignment;
                    item.clip = e.clip;
                    item.font = fontOf(e.font, lastFont);
                    lastFont = item.font;
                    item.textAt = int(chars.size());
                    item.textSize = int(e.text.size());
                    chars.insert(chars.end(), e.text.utf16(), e.text.utf16() + e.text.size());
                    break;
                }
                [[fallthrough]];
            case ElementKind::Image:
            case ElementKind::Barcode:
                item.whole = int(wholes.size());
                wholes.push_back(e);
                break;
            case ElementKind::Line:
                break;
            }
            items.push_back(item);
        }
    }

private:
    int fontOf(const ReportFont &f, int last) {
        const auto same = [&f](const ReportFont &g) {
            return g.pixelSize == f.pixelSize && g.bold == f.bold && g.family == f.family;
        };
        if (last >= 0 && same(fonts[std::size_t(last)]))
            return last;
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (same(fonts[i]))
                return int(i);
        }
        fonts.push_back(f);
        return int(fonts.size()) - 1;
    }
};

// Draws a page's draw list; a text is drawn from one element of the painting thread's own, the fonts
// from the thread's own copies.
void paintDrawList(QPainter &painter, const DrawList &list) {
    static thread_local PlacedElement text;
    static thread_local std::vector<ReportFont> known;
    if (known.size() > 64)
        known.clear(); // a font is looked up again by its family, size and weight
    painter.setPen(Qt::black);
    std::vector<int> fontMap(list.fonts.size(), -1);
    int fontSet = -1;
    // Nothing but a whole element changes the painter between two texts.
    TextPaintState state = TextPaintStateOf(painter);
    for (const DrawList::Item &item : list.items) {
        if (item.whole >= 0) {
            PaintPlacedElement(painter, list.wholes[std::size_t(item.whole)]);
            state = TextPaintStateOf(painter);
            continue;
        }
        if (item.kind == ElementKind::Line) {
            painter.fillRect(item.rect, Qt::black);
            continue;
        }
        int &mapped = fontMap[std::size_t(item.font)];
        if (mapped < 0) {
            const ReportFont &f = list.fonts[std::size_t(item.font)];
            for (std::size_t i = 0; i < known.size() && mapped < 0; ++i) {
                if (known[i].pixelSize == f.pixelSize && known[i].bold == f.bold && known[i].family == f.family)
                    mapped = int(i);
            }
            if (mapped < 0) {
                known.push_back({QString(f.family.constData(), f.family.size()), f.pixelSize, f.bold});
                mapped = int(known.size()) - 1;
                fontSet = -1;
            }
        }
        if (fontSet != mapped) {
            text.font = known[std::size_t(mapped)];
            fontSet = mapped;
        }
        text.kind = item.kind;
        text.rect = item.rect;
        text.alignment = item.alignment;
        text.clip = item.clip;
        text.wordWrap = false;
        // A text a cache kept is shared: resizing it gives this element a copy of its own first.
        text.text.resize(item.textSize);
        std::copy_n(list.chars.data() + item.textAt, item.textSize, reinterpret_cast<char16_t *>(text.text.data()));
        PaintPlacedText(painter, text, state);
    }
}

// Pages laid out on one thread and painted on another, a few at a time. A painted page goes back to the
// thread that laid it out, to be filled again. A thread that waits is woken once a few pages (or a few
// places) are there, not for each: waking a thread costs more than painting a page.
class PageQueue {
public:
    // Waits while the queue is full; false once the painter has stopped taking pages. The pages painted
    // meanwhile go to the end of spare (to be filled again), the ones beyond a few are freed here, after
    // the lock.
    bool push(DrawList page, std::deque<DrawList> *spare) {
        std::vector<DrawList> painted;
        std::unique_lock<std::mutex> lock(mutex_);
        if (pages_.size() >= Capacity) {
            layoutWaits_ = true;
            room_.wait(lock, [this] { return pages_.size() <= Capacity - Batch || stopped_; });
            layoutWaits_ = false;
        }
        if (stopped_)
            return false;
        pages_.push_back(std::move(page));
        painted.swap(painted_);
        if (painterWaits_ && pages_.size() >= Batch)
            ready_.notify_one();
        lock.unlock();
        for (std::size_t k = 0; k < painted.size() && spare->size() < Capacity; ++k)
            spare->push_back(std::move(painted[k]));
        return true;
    }
    // A page painted, handed back.
    void done(DrawList page) {
        std::lock_guard<std::mutex> lock(mutex_);
        painted_.push_back(std::move(page));
    }
    // The next page; false when the queue is closed and empty.
    bool pop(DrawList *page) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (pages_.empty()) {
            painterWaits_ = true;
            ready_.wait(lock, [this] { return pages_.size() >= Batch || closed_; });
            painterWaits_ = false;
        }
        if (pages_.empty())
            return false;
        *page = std::move(pages_.front());
        pages_.pop_front();
        if (layoutWaits_ && pages_.size() <= Capacity - Batch)
            room_.notify_one();
        return true;
    }
    // No more pages come.
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        ready_.notify_one();
    }
    // The painter takes no more pages.
    void stop() {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        room_.notify_one();
    }

private:
    static constexpr std::size_t Capacity = 32;
    static constexpr std::size_t Batch = 16; // the pages, or places, a waiting thread is woken for
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    bool painterWaits_ = false, layoutWaits_ = false;
    std::deque<DrawList> pages_;
    std::vector<DrawList> painted_;
    bool closed_ = false;
    bool stopped_ = false;
};

} // namespace

PagedPdfResult WritePagedPdf(const PagedReport &report, const QString &path) {
    PagedPdfResult result;
    PdfDocument pdf(path, report.pageSizeMm);
    QString why;
    if (!pdf.open(&why)) {
        result.fileFailure = pdf.failure() == PdfDocument::Failure::None ? PdfDocument::Failure::Other : pdf.failure();
        result.why = why;
        return result;
    }
    PageQueue queue;
    bool laidOut = true, written = false;
    // The fonts a thread draws with are its own and go with it: the thread that paints also embeds them.
    std::thread painter([&pdf, &queue, &laidOut, &written, &why] {
        QPainter p;
        if (p.begin(&pdf)) {
            p.setRenderHint(QPainter::Antialiasing, false);
            DrawList page;
            bool refused = false;
            for (int i = 0; queue.pop(&page); ++i) {
                // A file that can no longer be written ends the print now, not after the last page.
                if (i > 0 && !pdf.newPage()) {
                    refused = true;
                    break;
                }
                paintDrawList(p, page);
                queue.done(std::move(page));
            }
            // laidOut is read once the queue is closed, after the last write to it.
            written = p.end() && !refused && laidOut && pdf.finish(&why);
        }
        queue.stop();
    });
    // The rows' statements stay prepared from page to page for the pass.
    struct StatementsKept {
        const ReportLineSource *lines;
        ~StatementsKept() {
            if (lines)
                lines->keepStatements(false);
        }
    } kept{report.lineSource()};
    if (kept.lines)
        kept.lines->keepStatements(true);
    QString unread;
    // Each page is laid out in the room of the one before; what it draws goes to the painter.
    PreparedPage page;
    std::deque<DrawList> spare;
    for (int i = 0; i < report.pageCount() && laidOut; ++i) {
        if (!report.page(i, &page, &unread)) {
            laidOut = false;
            break;
        }
        DrawList drawn;
        if (!spare.empty()) {
            // The one painted longest ago: the painting thread has done with its memory.
            drawn = std::move(spare.front());
            spare.pop_front();
        }
        drawn.fill(page);
        if (!queue.push(std::move(drawn), &spare))
            laidOut = false;
    }
    queue.close();
    painter.join();
    result.written = written;
    if (!written) {
        result.fileFailure = pdf.failure();
        result.why = why;
        result.unread = unread;
    }
    return result;
}
