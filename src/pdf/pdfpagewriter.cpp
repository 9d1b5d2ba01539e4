// The file PdfEngine writes: its header, a page's object and its deflated drawing as each page ends, the fonts,
// pictures and resources the pages share, and the table of where every object begins.

#include "pdf/pdfengine.h"
#include "pdf/pdfsyntax.h"

#include <atomic>
#include <cerrno>

namespace {

using pdfsyntax::integer;

std::atomic<quint64> nextSerial{1};

} // namespace

PdfEngine::PdfEngine(const QSize &pagePoints)
    : QPaintEngine(QPaintEngine::AllFeatures), pagePoints_(pagePoints), serial_(nextSerial++) {
    content_.reserve(256 * 1024);
}

bool PdfEngine::open(const QString &path, QString *error) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        failure_ = PdfFileFailure(path, errno);
        *error = file_.errorString();
        return false;
    }
    offsets_.assign(4, 0); // 0 unused; 1 catalog, 2 the pages, 3 the resources of every page
    write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    beginPage();
    return ok_;
}

bool PdfEngine::newPage() {
    endPage();
    beginPage();
    return ok_;
}

bool PdfEngine::finish(QString *error) {
    endPage();
    writeDeflated();
    for (const std::unique_ptr<PdfFonts::Face> &face : fonts_.faces()) {
        for (const PdfFonts::Written &w : PdfFonts::objects(*face, [this] { return newObject(); })) {
            if (w.isStream && w.stream.isEmpty())
                outOfMemory();
            writeObject(w.id, w.dictionary, w.stream, w.isStream);
        }
    }
    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (const std::unique_ptr<PdfFonts::Face> &face : fonts_.faces()) {
        if (!face->outlines)
            resources += " /F" + QByteArray::number(face->number) + ' ' + QByteArray::number(face->objectId) + " 0 R";
        for (const PdfFonts::Face::Part &part : face->parts)
            resources += " /F" + QByteArray::number(part.number) + ' ' + QByteArray::number(part.objectId) + " 0 R";
    }
    resources += " >> /XObject <<";
    for (const Image &image : images_)
        resources += " /Im" + QByteArray::number(image.number) + ' ' + QByteArray::number(image.id) + " 0 R";
    writeObject(3, resources + " >> >>");
    QByteArray kids = "<< /Type /Pages /Kids [";
    for (const int page : pages_)
        kids += QByteArray::number(page) + " 0 R\n";
    writeObject(2, kids + "] /Count " + QByteArray::number(qulonglong(pages_.size())) + " >>");
    writeObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    const qint64 xref = written_;
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < offsets_.size(); ++i)
        table += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(qulonglong(offsets_.size())) + " /Root 1 0 R >>\nstartxref\n" +
             QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
    if (ok_ && !file_.commit())
        fail(errno);
    if (failure_ != PdfDocument::Failure::None) {
        *error = reason_.isEmpty() ? file_.errorString() : reason_;
        return false;
    }
    return true;
}

void PdfEngine::write(const QByteArray &bytes) {
    if (ok_ && file_.write(bytes) != bytes.size())
        fail(errno);
    written_ += bytes.size();
}

// The first failure is the one told: the ones after it follow from it.
void PdfEngine::fail(int err) {
    ok_ = false;
    if (failure_ == PdfDocument::Failure::None)
        failure_ = PdfFileFailure(file_.fileName(), err);
}

// Deflating ran out of memory: the page or font would be empty.
void PdfEngine::outOfMemory() {
    if (failure_ == PdfDocument::Failure::None)
        reason_ = QStringLiteral("out of memory");
    fail(ENOMEM);
}

int PdfEngine::newObject() {
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}

void PdfEngine::writeObject(int id, const QByteArray &dictionary, const QByteArray &stream, bool isStream) {
    offsets_[size_t(id)] = written_;
    QByteArray out = QByteArray::number(id) + " 0 obj\n";
    if (isStream) {
        out += "<< /Length " + QByteArray::number(stream.size()) + ' ' + dictionary + " >>\nstream\n";
        write(out);
        write(stream);
        write("\nendstream\nendobj\n");
    } else {
        write(out + dictionary + "\nendobj\n");
    }
}

void PdfEngine::beginPage() {
    // Design pixels, y downwards, from the top-left corner of the page.
    content_.clear();
    content_ += "0.75 0 0 -0.75 0 ";
    integer(content_, pagePoints_.height());
    content_ += ' ';
    content_ += "cm\n";
    inText_ = false;
    resetGraphicsState();
    applied_ = false;
}

// The page's drawing goes to the deflater.
void PdfEngine::endPage() {
    endText();
    if (applied_)
        content_ += "Q\n";
    applied_ = false;
    const std::size_t used = content_.size();
    deflater_.give(std::move(content_));
    ++deflating_;
    // The pages deflated meanwhile are written; a few pages behind, the painting waits for the oldest.
    QByteArray deflated;
    std::string spare;
    while (deflating_ > 0 && deflater_.take(&deflated, &spare, deflating_ > kPagesAhead)) {
        --deflating_;
        writePage(deflated);
        if (spare.capacity() > 0 && spares_.size() <= kPagesAhead)
            spares_.push_back(std::move(spare));
    }
    // The next page is drawn into the buffer of one deflated before; most pages are deflated in batches
    // after the next ones have begun, and a page drawn into an empty buffer grows it a dozen times.
    if (!spares_.empty()) {
        content_ = std::move(spares_.back());
        spares_.pop_back();
    } else {
        content_ = std::string();
    }
    content_.clear();
    content_.reserve(used + used / 4);
}

void PdfEngine::writeDeflated() {
    QByteArray deflated;
    std::string spare;
    while (deflating_ > 0 && deflater_.take(&deflated, &spare, true)) {
        --deflating_;
        writePage(deflated);
    }
}

void PdfEngine::writePage(const QByteArray &deflated) {
    if (deflated.isEmpty())
        outOfMemory();
    const int contents = newObject();
    writeObject(contents, "/Filter /FlateDecode", deflated, true);
    const int page = newObject();
    QByteArray dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    integer(dictionary, pagePoints_.width());
    dictionary += ' ';
    integer(dictionary, pagePoints_.height());
    dictionary += "] /Resources 3 0 R /Contents " + QByteArray::number(contents) + " 0 R >>";
    writeObject(page, dictionary);
    pages_.push_back(page);
}
