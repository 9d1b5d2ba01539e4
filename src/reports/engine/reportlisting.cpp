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

// Texts of one length differ in width by their letters: a few of them are measured.
constexpr qsizetype kKeptOfALength = 8;

} // namespace

void ListingWidest::addText(int slot, std::string_view utf8) {
    if (slot < 0 || slot >= kept_.size() || utf8.empty())
        return;
    const Kept &k = kept_.at(slot);
    // Most lines hold a text no longer than the longest so far, or one of its length once a few of
    // those are kept: they are passed over without a string made of them.
    if (utf8.size() < k.longestBytes || (utf8.size() == k.longestBytes && k.longest.size() >= kKeptOfALength))
        return;
    keep(slot, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), utf8.size());
}

void ListingWidest::addText(int slot, const QString &text) {
    if (slot < 0 || slot >= kept_.size() || text.isEmpty())
        return;
    keep(slot, text, std::size_t(text.toUtf8().size()));
}

void ListingWidest::keep(int slot, const QString &text, std::size_t bytes) {
    Kept &k = kept_[slot];
    if (bytes < k.longestBytes)
        return;
    if (bytes > k.longestBytes) {
        k.longestBytes = bytes;
        k.longest.clear();
    }
    if (k.longest.size() < kKeptOfALength && !k.longest.contains(text))
        k.longest.append(text);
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

QStringList ListingWidest::longestTexts(const QString &field) const {
    const int slot = slotOf(field);
    return slot < 0 ? QStringList() : kept_.at(slot).longest;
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
