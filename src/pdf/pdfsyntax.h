#pragma once

#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <string>

// What a PDF's drawing is written with: numbers, and the codes of glyphs inside its strings.
namespace pdfsyntax {

// A number as it is written, in hundredths.
inline long long hundredthsOf(double v) {
    if (!std::isfinite(v) || std::abs(v) > 1e12)
        v = 0; // a degenerate drawing (a box scaled to nothing) gives no place worth writing
    return std::llround(v * 100.0);
}

// Hundredths as a PDF reads them: at most two decimals, no exponent, a blank behind.
template <typename Out> void hundredthsText(Out &out, long long hundredths) {
    char buf[32];
    char *p = buf;
    if (hundredths < 0) {
        *p++ = '-';
        hundredths = -hundredths;
    }
    p = std::to_chars(p, buf + sizeof buf, hundredths / 100).ptr;
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        *p++ = '.';
        *p++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *p++ = char('0' + fraction % 10);
    }
    *p++ = ' ';
    out.append(buf, p - buf);
}

// Numbers as a PDF reads them: at most two decimals, no exponent, a blank behind.
template <typename Out> void num(Out &out, double v) {
    hundredthsText(out, hundredthsOf(v));
}

template <typename Out> void integer(Out &out, long long v) {
    char buf[24];
    char *p = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, p - buf);
}

// A one-byte code of a PDF string.
inline void byteCode(std::string &out, quint32 code) {
    const char c = char(code & 0xff);
    if (c == '(' || c == ')' || c == '\\') {
        out += '\\';
        out += c;
    } else if (c == '\r') {
        out += "\\r";
    } else {
        out += c;
    }
}

// A glyph number as two bytes of a PDF string.
inline void glyphCode(std::string &out, quint32 glyph) {
    byteCode(out, glyph >> 8);
    byteCode(out, glyph);
}

} // namespace pdfsyntax
