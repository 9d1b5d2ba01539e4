#include "core/money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using i128 = MoneyWide;

// Parses [sign]digits[.digits] into ten-thousandths, halves to even beyond four decimals.
std::optional<std::int64_t> parseDecimal(std::string_view s) {
    bool negative = false;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    i128 whole = 0;
    int intDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        whole = whole * 10 + (s[i] - '0');
        if (++intDigits > 15)
            return std::nullopt; // beyond what an amount or quantity can be
        ++i;
    }
    i128 frac = 0;
    int fracDigits = 0;
    bool sticky = false; // any non-zero digit beyond the fifth decimal
    int fifth = -1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (fracDigits < 4)
                frac = frac * 10 + (s[i] - '0');
            else if (fracDigits == 4)
                fifth = s[i] - '0';
            else if (s[i] != '0')
                sticky = true;
            ++fracDigits;
            ++i;
        }
    }
    if (i != s.size() || (intDigits == 0 && fracDigits == 0))
        return std::nullopt;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    i128 raw = whole * Money::Scale + frac;
    if (fifth > 5 || (fifth == 5 && (sticky || (raw % 2) != 0)))
        raw += 1;
    if (raw > i128(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt; // fifteen digits can still exceed what ten-thousandths fit in 64 bits
    return std::int64_t(negative ? -raw : raw);
}

} // namespace

std::int64_t DivHalfEven(i128 num, i128 den) {
    if (den == 0)
        return Money::InvalidRaw;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    const i128 twice = r * 2;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    if (q > i128(Money::MaxRaw) || q < -i128(Money::MaxRaw))
        return Money::InvalidRaw;
    return std::int64_t(q);
}

Money Money::fromDouble(double value) {
    if (!(value == value))
        return Money();
    // Beyond this a double no longer holds the four decimals of an amount.
    if (value > 9e14 || value < -9e14)
        return invalid();
    // The usual stored amount without its decimal text: below 2^31 two doubles lie less than 1e-6 apart,
    // so when some whole number of ten-thousandths rounds to the value, that number is the value's shortest
    // decimal text and what the text would read. Anything else goes the long way.
    if (value > -2147483648.0 && value < 2147483648.0) {
        // Only one whole number of ten-thousandths can pass the test below, so the nearest is taken
        // without the library's exact rounding of halves: a listing reads a million amounts.
        const double scaled = value * double(Scale);
        const std::int64_t raw = std::int64_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (double(raw) / double(Scale) == value)
            return fromRaw(raw);
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return invalid();
    auto raw = parseDecimal(std::string_view(buf, res.ptr - buf));
    return raw ? fromRaw(*raw) : invalid();
}

Money Money::fromVariant(const QVariant &value) {
    if (value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(value.toLongLong(), Scale, &raw))
            return invalid();
        return fromRaw(raw);
    }
    case QMetaType::ULongLong: {
        const qulonglong whole = value.toULongLong();
        if (whole > qulonglong(MaxRaw / Scale))
            return invalid();
        return fromRaw(std::int64_t(whole) * Scale);
    }
    default:
        break;
    }
    auto parsed = parse(value.toString());
    if (parsed)
        return *parsed;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    // A number written in a way parse() does not take ("1e3") still counts; one beyond any double
    // ("1e999") is beyond any amount, not a non-number.
    if (std::isinf(d))
        return invalid();
    return ok ? fromDouble(d) : Money();
}

std::optional<Money> Money::parse(const QString &text) {
    const QByteArray latin = text.trimmed().toLatin1();
    auto raw = parseDecimal(std::string_view(latin.constData(), std::size_t(latin.size())));
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}

Money Money::roundTo(int decimals) const {
    if (decimals >= 4 || !isValid())
        return *this;
    if (decimals < 0)
        decimals = 0;
    // Any amount's size and half a unit stay below 2^64: 64-bit division rounds every amount exactly, and
    // a listing rounds a million of them.
    const std::uint64_t mag = raw_ < 0 ? std::uint64_t(0) - std::uint64_t(raw_) : std::uint64_t(raw_);
    auto away = [mag](std::uint64_t unit) { return (mag + unit / 2) / unit * unit; };
    const std::uint64_t q = decimals == 2   ? away(100)
                            : decimals == 0 ? away(10000)
                            : decimals == 1 ? away(1000)
                                            : away(10);
    if (q > std::uint64_t(MaxRaw))
        return invalid();
    return fromRaw(raw_ < 0 ? -std::int64_t(q) : std::int64_t(q));
}

QString Money::toFixed(int decimals) const {
    if (!isValid())
        return QString();
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const Money r = roundTo(decimals);
    std::int64_t mag = r.raw_ < 0 ? -r.raw_ : r.raw_;
    QString s = QString::number(mag / Scale);
    if (decimals > 0) {
        QString frac = QStringLiteral("%1").arg(mag % Scale, 4, 10, QLatin1Char('0'));
        s += QLatin1Char('.') + frac.left(decimals);
    }
    if (r.raw_ < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Money::toString() const {
    if (!isValid())
        return QString();
    return WithoutTrailingZeros(toFixed(4));
}

QString WithoutTrailingZeros(QString number) {
    if (!number.contains(QLatin1Char('.')))
        return number;
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

Money operator*(Money a, Money b) {
    if (!a.isValid() || !b.isValid())
        return Money::invalid();
    return Money::fromRaw(DivHalfEven(i128(a.raw_) * b.raw_, Money::Scale));
}

Money operator/(Money a, Money b) {
    if (!a.isValid() || !b.isValid())
        return Money::invalid();
    if (b.raw_ == 0)
        return Money();
    return Money::fromRaw(DivHalfEven(i128(a.raw_) * Money::Scale, b.raw_));
}

QString FormatMask(Money value, const QString &mask) {
    if (!value.isValid())
        return QString();
    // The mask read in place (a listing formats every amount of every row through it): zeros before the
    // first point are the least digits before it, zeros after it the least decimals, hashes after it
    // the further decimals shown when not zero, a comma before it groups the thousands.
    int minInt = 0, minFrac = 0, hashFrac = 0;
    bool group = false, fraction = false;
    for (const QChar c : mask) {
        if (c == QLatin1Char('.') && !fraction)
            fraction = true;
        else if (c == QLatin1Char('0'))
            ++(fraction ? minFrac : minInt);
        else if (c == QLatin1Char('#') && fraction)
            ++hashFrac;
        else if (c == QLatin1Char(',') && !fraction)
            group = true;
    }
    const int maxFrac = std::min(4, minFrac + hashFrac);
    const Money r = value.roundTo(maxFrac);
    if (!r.isValid())
        return QString();
    const std::uint64_t mag = r.raw() < 0 ? std::uint64_t(0) - std::uint64_t(r.raw()) : std::uint64_t(r.raw());
    std::uint64_t whole = mag / std::uint64_t(Money::Scale);
    const int frac4 = int(mag % std::uint64_t(Money::Scale));

    // Written backwards from the end of the buffer: decimals, point, digits with their commas, sign.
    char16_t buf[96];
    int at = 96;
    char16_t decimals[4] = {char16_t(u'0' + frac4 / 1000), char16_t(u'0' + frac4 / 100 % 10),
                            char16_t(u'0' + frac4 / 10 % 10), char16_t(u'0' + frac4 % 10)};
    int shown = maxFrac;
    while (shown > minFrac && decimals[shown - 1] == u'0')
        --shown;
    for (int i = shown - 1; i >= 0; --i)
        buf[--at] = decimals[i];
    if (shown > 0)
        buf[--at] = u'.';
    int digits = 0;
    const int least = std::min(minInt, 40);
    while (whole > 0 || digits < least) {
        if (group && digits > 0 && digits % 3 == 0)
            buf[--at] = u',';
        buf[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    }
    if (!r.isZero() && r.raw() < 0)
        buf[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + at), 96 - at);
}
