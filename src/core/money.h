#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <optional>

// Fixed-point amount: a 64-bit integer scaled by 10000. Every product and quotient is brought back
// to four decimals with halves to the even neighbour before anything else is done with it; round2()
// then rounds to satang with halves away from zero, as printed amounts and line totals are rounded
// (4.99 x 1.005 = 5.01495 -> 5.0150 -> 5.02).
//
// A result that does not fit is never wrapped: it is the invalid amount, which every further
// operation passes on (invalid + 1 is invalid) and which prints as an empty text. Whoever stores or
// shows a computed amount tests isValid() (or takes checked()) first and refuses the step otherwise.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    // The largest raw value; the range is symmetric, and the one raw value below -MaxRaw marks the
    // invalid amount.
    static constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t InvalidRaw = std::numeric_limits<std::int64_t>::min();

    constexpr Money() = default;
    // A whole amount: Money(100) is 100.0000.
    explicit constexpr Money(int whole) : raw_(std::int64_t(whole) * Scale) {}

    static constexpr Money fromRaw(std::int64_t raw) {
        Money m;
        m.raw_ = raw;
        return m;
    }
    static constexpr Money invalid() { return fromRaw(InvalidRaw); }
    // A stored real: its shortest decimal text, brought to four decimals half-to-even. A value
    // beyond what an amount can be is invalid.
    static Money fromDouble(double value);
    // A stored column value; NULL, empty text and non-numbers read as zero, as the data sets did.
    // A number too large for an amount is invalid.
    static Money fromVariant(const QVariant &value);
    // Typed text in the C locale ("." decimal point, optional sign and blanks around it).
    // No thousands separators, no exponent. Returns nothing for anything else, a number too large
    // for an amount included.
    static std::optional<Money> parse(const QString &text);

    constexpr bool isValid() const { return raw_ != InvalidRaw; }
    // The amount, or nothing when a step before left the range.
    constexpr std::optional<Money> checked() const { return isValid() ? std::optional<Money>(*this) : std::nullopt; }

    constexpr std::int64_t raw() const { return raw_; }
    // Not a number for the invalid amount, so that it cannot pass for a value.
    double toDouble() const { return isValid() ? double(raw_) / Scale : std::numeric_limits<double>::quiet_NaN(); }
    // Shortest decimal form: "33.33", "100", "-0.5"; empty for the invalid amount.
    QString toString() const;
    // Fixed number of decimals (0..4), halves away from zero, no grouping; empty for the invalid amount.
    QString toFixed(int decimals) const;

    Money round2() const { return roundTo(2); }
    // Halves away from zero to 0..4 decimals.
    Money roundTo(int decimals) const;
    constexpr Money abs() const { return raw_ < 0 ? -*this : *this; }
    constexpr bool isZero() const { return raw_ == 0; }

    friend constexpr Money operator+(Money a, Money b) {
        std::int64_t r = 0;
        if (!a.isValid() || !b.isValid() || __builtin_add_overflow(a.raw_, b.raw_, &r))
            return invalid();
        return fromRaw(r);
    }
    friend constexpr Money operator-(Money a, Money b) {
        std::int64_t r = 0;
        if (!a.isValid() || !b.isValid() || __builtin_sub_overflow(a.raw_, b.raw_, &r))
            return invalid();
        return fromRaw(r);
    }
    friend constexpr Money operator-(Money a) { return a.isValid() ? fromRaw(-a.raw_) : a; }
    friend Money operator*(Money a, Money b);
    // Division by zero gives zero; callers that must tell the case apart test the divisor first.
    friend Money operator/(Money a, Money b);
    Money &operator+=(Money b) { return *this = *this + b; }
    Money &operator-=(Money b) { return *this = *this - b; }
    Money &operator*=(Money b) { return *this = *this * b; }
    Money &operator/=(Money b) { return *this = *this / b; }
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

private:
    std::int64_t raw_ = 0;
};

// Products of raw amounts carry eight decimals or more: they are worked in 128 bits.
using MoneyWide = __int128;
// num / den with halves to the even neighbour, the rounding that brings every Money result back to four
// decimals; for computations that must round once at the end rather than after each Money operation.
// A quotient beyond Money's range (or a zero den) gives Money::InvalidRaw, never a wrapped value.
std::int64_t DivHalfEven(MoneyWide num, MoneyWide den);

// A number's text without the zeros its fraction ends with, nor its point when nothing is left after it
// ("12.500" -> "12.5", "7.000" -> "7"); a text without a point as it is.
QString WithoutTrailingZeros(QString number);

// Display masks of the windows and print forms ("#,##0.00", "########0.00", "#,###.##"):
// '0' forces a digit, '#' shows one only when needed, ',' groups thousands, decimals beyond the mask
// are rounded half away from zero. A mask with no forced digit shows zero as an empty text; the
// invalid amount shows as an empty text whatever the mask.
QString FormatMask(Money value, const QString &mask);
