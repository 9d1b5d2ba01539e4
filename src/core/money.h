#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Fixed-point amount: a 64-bit integer scaled by 10000. Every result is brought back to four
// decimals with halves to the even neighbour; round2() rounds to satang with halves away from zero,
// as printed amounts and line totals are rounded.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    constexpr Money(int whole) : raw_(std::int64_t(whole) * Scale) {}

    static constexpr Money fromRaw(std::int64_t raw) {
        Money m;
        m.raw_ = raw;
        return m;
    }
    // A stored real: its shortest decimal text, brought to four decimals half-to-even.
    static Money fromDouble(double value);
    // A stored column value; NULL, empty text and non-numbers read as zero, as the data sets did.
    static Money fromVariant(const QVariant &value);
    // Typed text in the C locale ("." decimal point, optional sign and blanks around it).
    // No thousands separators, no exponent. Returns nothing for anything else.
    static std::optional<Money> parse(const QString &text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // Shortest decimal form: "33.33", "100", "-0.5".
    QString toString() const;
    // Fixed number of decimals (0..4), halves away from zero, no grouping.
    QString toFixed(int decimals) const;

    Money round2() const { return roundTo(2); }
    // Halves away from zero to 0..4 decimals.
    Money roundTo(int decimals) const;
    Money abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }
    bool isZero() const { return raw_ == 0; }

    friend constexpr Money operator+(Money a, Money b) { return fromRaw(a.raw_ + b.raw_); }
    friend constexpr Money operator-(Money a, Money b) { return fromRaw(a.raw_ - b.raw_); }
    friend constexpr Money operator-(Money a) { return fromRaw(-a.raw_); }
    friend Money operator*(Money a, Money b);
    // Division by zero gives zero; callers that must tell the case apart test the divisor first.
    friend Money operator/(Money a, Money b);
    Money &operator+=(Money b) { raw_ += b.raw_; return *this; }
    Money &operator-=(Money b) { raw_ -= b.raw_; return *this; }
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
std::int64_t DivHalfEven(MoneyWide num, MoneyWide den);

// Display masks of the windows and print forms ("#,##0.00", "########0.00", "#,###.##"):
// '0' forces a digit, '#' shows one only when needed, ',' groups thousands, decimals beyond the mask
// are rounded half away from zero. A mask with no forced digit shows zero as an empty text.
QString FormatMask(Money value, const QString &mask);
