#include "reports/engine/reportlisting.h"

#include <cstdlib>

ListingWidest::ListingWidest(const QStringList &fields) {
    for (const QString &f : fields) {
        slots_.insert(f.toLower(), int(kept_.size()));
        kept_.append(Kept());
    }
}

int ListingWidest::slotOf(const QString &field) const {
    return slots_.value(field.toLower(), -1);
}

void ListingWidest::addNumber(int slot, Money value) {
    if (slot < 0 || slot >= kept_.size() || !value.isValid())
        return;
    Kept &k = kept_[slot];
    if (!k.numbers) {
        k.numbers = true;
        k.lowest = k.highest = value;
    } else if (value < k.lowest) {
        k.lowest = value;
    } else if (value > k.highest) {
        k.highest = value;
    }
    // The decimals a value has, beyond which its fraction is zero.
    std::int64_t fraction = k.decimals < 4 ? std::llabs(value.raw() % Money::Scale) : 0;
    if (fraction != 0) {
        int decimals = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        k.decimals = qMax(k.decimals, decimals);
    }
}

namespace {

// Texts of nearly one width are ranked by an estimate: a few of them are kept for the grid to measure.
constexpr qsizetype kKeptTexts = 12;
// Of those, the ones the grid need measure: a text far narrower than the widest cannot be the widest.
constexpr int kWithinPercent = 85;

// Advance widths of the printable ASCII letters in a common sans face, in hundredths of its size.
// clang-format off
constexpr unsigned char kAsciiWidths[95] = {
    32, 40, 46, 84, 64, 95, 78, 28, 39, 39, 50, 84, 32, 36, 32, 34, // space .. /
    64, 64, 64, 64, 64, 64, 64, 64, 64, 64,                         // 0 .. 9
    34, 34, 84, 84, 84, 53, 100,                                    // : .. @
    68, 69, 70, 77, 63, 58, 78, 75, 29, 29, 66, 56, 86,             // A .. M
    75, 79, 60, 79, 69, 63, 61, 73, 68, 99, 69, 61, 69,             // N .. Z
    39, 34, 39, 84, 50, 50,                                         // [ .. `
    61, 63, 55, 63, 62, 35, 63, 63, 28, 28, 58, 28, 97,             // a .. m
    63, 61, 63, 63, 41, 52, 39, 63, 59, 82, 59, 59, 52,             // n .. z
    64, 34, 64, 84};                                                // { .. ~
// clang-format on

// Thai and Lao vowels and tone marks written above or below their letter.
bool isMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || c == 0x0EB1 ||
           (c >= 0x0EB4 && c <= 0x0EBC) || (c >= 0x0EC8 && c <= 0x0ECD);
}

} // namespace

int ListingWidest::TextWidthEstimate(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            width += lead >= 0x20 && lead < 0x7F ? kAsciiWidths[lead - 0x20] : 0;
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t c = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // A letter of another script: about as wide as a wide Latin one.
        width += isMark(c) ? 0 : 70;
        i += length;
    }
    return width;
}

void ListingWidest::addText(int slot, std::string_view utf8) {
    if (slot < 0 || slot >= kept_.size() || utf8.empty())
        return;
    const Kept &k = kept_.at(slot);
    const int width = TextWidthEstimate(utf8);
    // Most lines hold a text no wider than the few kept so far: it is passed over without a string made of it.
    if (k.widest.size() >= kKeptTexts && width <= k.widest.last().first)
        return;
    keep(slot, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), width);
}

void ListingWidest::addText(int slot, const QString &text) {
    if (slot < 0 || slot >= kept_.size() || text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    keep(slot, text, TextWidthEstimate(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

void ListingWidest::keep(int slot, const QString &text, int width) {
    QList<std::pair<int, QString>> &widest = kept_[slot].widest;
    if (widest.size() >= kKeptTexts && width <= widest.last().first)
        return;
    for (const auto &kept : std::as_const(widest))
        if (kept.second == text)
            return;
    qsizetype at = 0;
    while (at < widest.size() && widest.at(at).first >= width)
        ++at;
    widest.insert(at, {width, text});
    if (widest.size() > kKeptTexts)
        widest.removeLast();
}

QList<Money> ListingWidest::widestNumbers(const QString &field) const {
    const int slot = slotOf(field);
    if (slot < 0 || !kept_.at(slot).numbers)
        return {};
    const Kept &k = kept_.at(slot);
    QList<Money> out{k.lowest, k.highest};
    // The whole part of the lowest and the highest with the most decimals any value has: a mask that shows
    // the decimals a value holds may show more of them on a smaller value.
    std::int64_t finest = 0;
    for (int d = 0; d < k.decimals; ++d)
        finest = finest * 10 + 8;
    for (int d = k.decimals; d < 4; ++d)
        finest *= 10;
    for (const Money m : {k.lowest, k.highest}) {
        const std::int64_t whole = m.raw() / Money::Scale * Money::Scale;
        out << Money::fromRaw(m.raw() < 0 ? whole - finest : whole + finest);
    }
    return out;
}

QStringList ListingWidest::widestTexts(const QString &field) const {
    const int slot = slotOf(field);
    if (slot < 0 || kept_.at(slot).widest.isEmpty())
        return {};
    const QList<std::pair<int, QString>> &widest = kept_.at(slot).widest;
    QStringList out;
    for (const auto &kept : widest)
        if (kept.first * 100 >= widest.first().first * kWithinPercent)
            out << kept.second;
    return out;
}

bool HeldListing::readRows(int first, int count, DataTable *out, QString *) const {
    *out = DataTable();
    out->fields = rows_.fields;
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rows_.rowCount(), qint64(first) + qMax(0, count)));
    out->rows.reserve(qMax(0, to - from));
    for (int i = from; i < to; ++i)
        out->rows << rows_.rows.at(i);
    return true;
}

bool ReportListing::visitRows(int first, int count, const RowVisitor &visit, QString *error) const {
    // Runs of a few hundred rows, so only one run's values are held at a time.
    constexpr int kRun = 500;
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rowCount(), qint64(first) + qMax(0, count)));
    HeldRow row;
    for (int at = from; at < to; at += kRun) {
        DataTable run;
        if (!readRows(at, qMin(kRun, to - at), &run, error))
            return false;
        for (const QVariantList &values : run.rows) {
            row.moveTo(&values);
            if (!visit(row))
                return true;
        }
    }
    return true;
}

bool HeldListing::visitRows(int first, int count, const RowVisitor &visit, QString *) const {
    const int from = qMax(0, first);
    const int to = int(qMin<qint64>(rows_.rowCount(), qint64(first) + qMax(0, count)));
    HeldRow row;
    for (int i = from; i < to; ++i) {
        row.moveTo(&rows_.rows.at(i));
        if (!visit(row))
            break;
    }
    return true;
}

bool ReadWholeListing(const ReportListing &listing, DataTable *out, QString *error) {
    // Runs of a few thousand rows: each one statement, none holding the file between them.
    constexpr int kRun = 2000;
    *out = DataTable();
    out->fields = listing.fields();
    const int total = listing.rowCount();
    out->rows.reserve(total);
    for (int first = 0; first < total; first += kRun) {
        DataTable run;
        if (!listing.readRows(first, kRun, &run, error)) {
            *out = DataTable();
            return false;
        }
        out->rows += run.rows;
    }
    return true;
}
