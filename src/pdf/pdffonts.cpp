/*
 * Turns the faces and glyphs a document draws into the PDF objects that embed them. During layout
 * add() records a face, measure() fills a glyph's width on first use, which also marks it as used,
 * and place() gives glyphs of faces without TrueType outlines a code in a font of 256. At the end
 * objectsOf() builds a TrueType subset with its Type0 font, while outlineObjects() writes each
 * used glyph as a Type 3 procedure. Both read the widths and codes gathered before, so they must
 * run after the last glyph is drawn. Both also add a map from codes back to characters, for
 * copying and searching.
 */
#include "pdf/pdffonts.h"

#include <QMap>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <map>
#include <zlib.h>

namespace {

// Font tables are big-endian. A read past the end gives 0, so a missing or cut-off table reads as
// zeros and callers need no length check of their own.
quint16 u16(const QByteArray &t, qsizetype at) {
    if (at < 0 || at + 2 > t.size())
        return 0;
    return quint16((quint8(t[at]) << 8) | quint8(t[at + 1]));
}

quint32 u32(const QByteArray &t, qsizetype at) {
    return (quint32(u16(t, at)) << 16) | u16(t, at + 2);
}

qint16 s16(const QByteArray &t, qsizetype at) {
    return qint16(u16(t, at));
}

void put16(QByteArray &out, quint32 v) {
    out.append(char((v >> 8) & 0xff)).append(char(v & 0xff));
}

void put32(QByteArray &out, quint32 v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

// A write past the end is dropped, so an absent head table stays empty.
void set16(QByteArray &t, qsizetype at, quint16 v) {
    if (at + 2 <= t.size()) {
        t[at] = char(v >> 8);
        t[at + 1] = char(v & 0xff);
    }
}

// The glyphs a composite glyph is built of.
void addComponents(const QByteArray &glyph, std::vector<quint32> &into) {
    // The glyph header is 10 bytes and opens with the contour count; a negative count marks a
    // composite glyph.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return;
    qsizetype at = 10;
    for (;;) {
        // Each part is a record of flags, glyph number, two offsets and an optional scale. Bit
        // 0x0001 makes the offsets two bytes each instead of one; 0x0008, 0x0040 and 0x0080 add
        // one, two or four scale values of two bytes. With flags 0x0029 the record takes 4 + 4 + 2
        // = 10 bytes, so the next starts at 20.
        const quint16 flags = u16(glyph, at);
        into.push_back(u16(glyph, at + 2));
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008)
            at += 2;
        else if (flags & 0x0040)
            at += 4;
        else if (flags & 0x0080)
            at += 8;
        // Bit 0x0020 says another part follows; the size check ends the loop when a damaged glyph
        // claims more than it holds.
        if (!(flags & 0x0020) || at >= glyph.size())
            break;
    }
}

// The glyph outlines of the glyphs in use (and their parts); the others are left empty, so the glyph
// numbers stay those of the face. loca comes back in the long form.
void subsetGlyphs(QByteArray &head, QByteArray &loca, QByteArray &glyf, const std::vector<qint16> &widths) {
    // Offset 50 of head tells the form of loca: 1 for four-byte offsets, otherwise two-byte ones.
    // loca has one entry more than there are glyphs, since a glyph ends where the next begins.
    const bool longOffsets = s16(head, 50) == 1;
    const qsizetype count = longOffsets ? loca.size() / 4 - 1 : loca.size() / 2 - 1;
    if (count <= 0)
        return;
    auto offset = [&](qsizetype g) -> quint32 {
        // The short form stores half the offset, so an entry of 100 means byte 200.
        return longOffsets ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
    };
    auto glyph = [&](qsizetype g) -> QByteArray {
        if (g >= count)
            return {};
        const quint32 from = offset(g), to = offset(g + 1);
        // Equal offsets are how a glyph without an outline, such as a space, is stored; reversed
        // or overlong ones are treated as empty too.
        if (to <= from || to > quint32(glyf.size()))
            return {};
        return glyf.mid(from, to - from);
    };
    std::vector<bool> keep(size_t(count), false);
    // Glyph 0, drawn for a missing character, is kept even if no text uses it.
    std::vector<quint32> pending{0};
    for (size_t g = 0; g < widths.size(); ++g) {
        if (widths[g] >= 0)
            pending.push_back(quint32(g));
    }
    // Parts found in a glyph join the same list, so composites of composites are followed to the
    // end. A glyph already kept is skipped, which also stops parts that refer to each other in a
    // circle.
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        if (g >= keep.size() || keep[g])
            continue;
        keep[g] = true;
        addComponents(glyph(g), pending);
    }
    QByteArray outGlyf, outLoca;
    for (qsizetype g = 0; g < count; ++g) {
        // An offset is written for dropped glyphs as well. If glyph 1 is dropped and glyph 0 takes
        // 40 bytes, entries 1 and 2 are both 40, which reads as an empty glyph 1.
        put32(outLoca, quint32(outGlyf.size()));
        if (keep[size_t(g)]) {
            outGlyf += glyph(g);
            while (outGlyf.size() % 4)
                outGlyf.append('\0');
        }
    }
    // The closing entry gives the last glyph its end.
    put32(outLoca, quint32(outGlyf.size()));
    glyf = outGlyf;
    loca = outLoca;
    // head has to agree with the four-byte offsets just written, or a reader would misread loca.
    set16(head, 50, 1);
}

// The sum of the table's big-endian 32-bit words, wrapping on overflow; a last word that is cut
// short is filled with zeros.
quint32 checksum(const QByteArray &table) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? quint8(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// A TrueType file of the tables given (tag, data).
QByteArray sfnt(const std::map<QByteArray, QByteArray> &tables) {
    const quint16 n = quint16(tables.size());
    quint16 power = 1, exponent = 0;
    // Finds the largest power of two not above n, for the search fields of the header. For 12
    // tables power is 8 and exponent 3, so the fields are 128, 3 and 192 - 128 = 64.
    while (power * 2 <= n) {
        power *= 2;
        ++exponent;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, power * 16);
    put16(out, exponent);
    put16(out, n * 16 - power * 16);
    // Table data starts after the 12-byte header and 16 bytes of directory for each table: at 204
    // for 12 tables.
    quint32 offset = 12 + 16 * n;
    QByteArray body;
    // The directory must be sorted by tag, which the order of the map provides.
    for (const auto &[tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, offset + quint32(body.size()));
        // The length is that of the data alone; the padding below only brings the next table to a
        // multiple of four.
        put32(out, quint32(data.size()));
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    return out + body;
}

// How plainly character c stands for its glyph when the face gives the glyph to several: a letter of its own
// before a private one, a radical or a compatibility form of it (a face draws the radical of "龍" with the
// glyph of "龍" itself, and a reader copies the character given).
int plainness(quint32 c) {
    const bool variant = (c >= 0x2e80 && c <= 0x2fdf) || (c >= 0xe000 && c <= 0xf8ff) || c >= 0xf0000 ||
                         !QChar::decomposition(char32_t(c)).isEmpty();
    return variant ? 1 : 0;
}

// The plainest character the face's character map gives each glyph in use, the lowest of the plainest.
std::map<quint32, quint32> charactersOf(const QByteArray &cmap, const std::vector<qint16> &widths) {
    std::map<quint32, quint32> chars;
    auto note = [&](quint32 c, quint32 g) {
        // Glyph 0 stands for no character, and a negative width means the glyph was never drawn.
        if (g == 0 || g >= widths.size() || widths[g] < 0)
            return;
        auto [at, added] = chars.try_emplace(g, c);
        // Only a strictly plainer character replaces the one noted. As the map lists characters in
        // rising order, the lowest stays among equals.
        if (!added && plainness(c) < plainness(at->second))
            at->second = c;
    };
    qsizetype format4 = -1, format12 = -1;
    const quint16 tables = u16(cmap, 2);
    for (quint16 i = 0; i < tables; ++i) {
        // Each directory record takes 8 bytes after a 4-byte header: platform, encoding and the
        // offset of the subtable from the start of cmap.
        const quint16 platform = u16(cmap, 4 + i * 8), encoding = u16(cmap, 6 + i * 8);
        const qsizetype at = u32(cmap, 8 + i * 8);
        const quint16 format = u16(cmap, at);
        // Format 12 reaches beyond the basic plane and is preferred below; format 4 covers the
        // basic plane only. Other encodings are passed over because their codes need not be
        // Unicode.
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10)))
            format12 = at;
        else if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1)) && format4 < 0)
            format4 = at;
    }
    if (format12 >= 0) {
        const quint32 groups = u32(cmap, format12 + 12);
        for (quint32 i = 0; i < groups; ++i) {
            const qsizetype at = format12 + 16 + qsizetype(i) * 12;
            const quint32 first = u32(cmap, at), last = u32(cmap, at + 4), glyph = u32(cmap, at + 8);
            // The limit of 65536 characters a group also ends the loop when last is 0xffffffff, a
            // value c can never exceed.
            for (quint32 c = first; c <= last && c - first < 0x10000; ++c)
                note(c, glyph + (c - first));
        }
    } else if (format4 >= 0) {
        // The field holds twice the number of segments. The four arrays follow one another, with
        // two unused bytes between the end codes and the start codes.
        const qsizetype segments = u16(cmap, format4 + 6) / 2;
        const qsizetype ends = format4 + 14, starts = ends + segments * 2 + 2;
        const qsizetype deltas = starts + segments * 2, ranges = deltas + segments * 2;
        for (qsizetype s = 0; s < segments; ++s) {
            const quint16 end = u16(cmap, ends + s * 2), start = u16(cmap, starts + s * 2);
            const quint16 delta = u16(cmap, deltas + s * 2), range = u16(cmap, ranges + s * 2);
            // 0xffff is left out because it belongs to the segment that closes the table, not to a
            // character.
            for (quint32 c = start; c <= end && c != 0xffff; ++c) {
                quint32 g;
                if (range == 0) {
                    // The delta is added modulo 65536, which lets it act as a negative number:
                    // character 0x41 with delta 0xffe3 gives glyph 0x24.
                    g = (c + delta) & 0xffff;
                } else {
                    // A range offset counts from its own place in the array, hence the position of
                    // the entry is part of the sum. A 0 found there means no glyph, and the delta
                    // must not turn it into one.
                    g = u16(cmap, ranges + s * 2 + range + (c - start) * 2);
                    if (g != 0)
                        g = (g + delta) & 0xffff;
                }
                note(c, g);
            }
        }
    }
    return chars;
}

// The same for a face that has no character map of its own to read (a Type 1 font): the characters of the
// basic plane that the face gives a glyph, asked of the face all at once.
std::map<quint32, quint32> charactersOf(const QRawFont &font, const std::vector<qint16> &widths) {
    // Only a face without a cmap table goes on to the slower way of asking for every character.
    const QByteArray cmap = font.fontTable("cmap");
    if (!cmap.isEmpty())
        return charactersOf(cmap, widths);
    QString all;
    all.reserve(0xffff);
    for (quint32 c = 0x20; c <= 0xffff; ++c) {
        // Surrogates are no characters by themselves. Without them each character is one code
        // unit, so the glyph at i belongs to the character at i.
        if (c < 0xd800 || c > 0xdfff)
            all.append(QChar(char16_t(c)));
    }
    std::vector<quint32> glyphs(size_t(all.size()), 0);
    // count goes in as the room in glyphs and comes back as the number filled in.
    int count = int(glyphs.size());
    std::map<quint32, quint32> chars;
    if (!font.glyphIndexesForChars(all.constData(), int(all.size()), glyphs.data(), &count))
        return chars;
    for (int i = 0; i < count && i < all.size(); ++i) {
        const quint32 g = glyphs[size_t(i)], c = all.at(i).unicode();
        if (g == 0 || g >= widths.size() || widths[g] < 0)
            continue;
        auto [at, added] = chars.try_emplace(g, c);
        if (!added && plainness(c) < plainness(at->second))
            at->second = c;
    }
    return chars;
}

QByteArray hex4(quint32 v) {
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

// Characters above the basic plane become a surrogate pair: 0x1f600 less 0x10000 is 0xf600, which
// gives D83D and DE00.
QByteArray utf16Hex(quint32 c) {
    if (c < 0x10000)
        return hex4(c);
    c -= 0x10000;
    return hex4(0xd800 + (c >> 10)) + hex4(0xdc00 + (c & 0x3ff));
}

// The characters codes stand for (code, character), codes of two bytes or of one.
QByteArray toUnicode(const std::map<quint32, quint32> &chars, bool twoBytes = true) {
    // The width of a code must match the codespace range declared below: glyph numbers of a Type0
    // font take four hex digits, codes of a Type 3 font two.
    auto code = [twoBytes](quint32 c) { return twoBytes ? hex4(c) : hex4(c).right(2); };
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n" +
                     (twoBytes ? QByteArray("<0000> <FFFF>") : QByteArray("<00> <FF>")) + "\nendcodespacerange\n";
    auto it = chars.begin();
    while (it != chars.end()) {
        QByteArray block;
        int n = 0;
        // A bfchar block may hold at most 100 entries, so 250 characters come out as blocks of
        // 100, 100 and 50.
        for (; it != chars.end() && n < 100; ++it, ++n)
            block += '<' + code(it->first) + "> <" + utf16Hex(it->second) + ">\n";
        out += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The glyph widths as a PDF /W array: runs of consecutive glyphs.
QByteArray widthArray(const std::vector<qint16> &widths) {
    // Each run is written as its first glyph and then the widths, with unused glyphs left out:
    // widths 500, -1, 600, 610 give runs "0 [500 ]" and "2 [600 610 ]".
    QByteArray out = "[";
    size_t g = 0;
    while (g < widths.size()) {
        if (widths[g] < 0) {
            ++g;
            continue;
        }
        out += QByteArray::number(qulonglong(g)) + " [";
        for (; g < widths.size() && widths[g] >= 0; ++g)
            out += QByteArray::number(widths[g]) + ' ';
        out += "]\n";
    }
    return out + ']';
}

// A PostScript-like name of the face, behind the tag that marks an embedded subset.
QByteArray baseName(const PdfFonts::Face &face) {
    // The tag is the face number in base 26 with A as zero, so two subsets of one family differ in
    // name: face 1 is AAAAAB and face 28 is AAAABC.
    QByteArray tag(6, 'A');
    for (int i = 5, n = face.number; i >= 0 && n > 0; --i, n /= 26)
        tag[i] = char('A' + n % 26);
    QByteArray name;
    for (const QChar c : face.font.familyName() + QLatin1Char('-') + face.font.styleName()) {
        // Spaces, slashes and brackets would end or break a PDF name, so only ASCII letters,
        // digits and hyphens pass.
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-')))
            name += char(c.unicode());
    }
    return tag + '+' + (name.isEmpty() ? QByteArray("Font") : name);
}

// PDF font metrics are in thousandths of the em: 1434 units of 2048 become 700.
int scaled(int fontUnits, int unitsPerEm) {
    return qRound(double(fontUnits) * 1000.0 / unitsPerEm);
}

} // namespace

// compressBound() gives the largest size the result can have, so one call is enough; compress2()
// then sets size to the bytes used. Empty bytes are returned when zlib fails, as valid deflated
// data is never empty.
QByteArray PdfDeflate(const QByteArray &data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), level) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

PdfFonts::Face &PdfFonts::add(const QRawFont &font) {
    auto face = std::make_unique<Face>();
    face->font = font;
    // A face without TrueType outlines to embed is drawn as outlines.
    face->outlines = font.fontTable("loca").isEmpty() || font.fontTable("glyf").isEmpty();
    // A face drawn as outlines takes no number here; code() numbers each of its fonts as it begins
    // them.
    if (!face->outlines)
        face->number = nextNumber_++;
    const QByteArray head = font.fontTable("head");
    // The units per em stand at offset 18 of head. The floor of 16 keeps the later divisions from
    // dividing by zero.
    face->unitsPerEm = qMax(16, head.isEmpty() ? qRound(font.unitsPerEm()) : int(u16(head, 18)));
    const QByteArray maxp = font.fontTable("maxp");
    // One slot for each glyph counted in maxp, at -1 for not yet drawn. Without that table the
    // list starts empty and grows in place().
    face->widths.assign(size_t(maxp.isEmpty() ? 0 : qMax(1, int(u16(maxp, 4)))), -1);
    if (face->outlines)
        face->codes.assign(face->widths.size(), -1);
    face->design = font;
    face->design.setPixelSize(face->unitsPerEm);
    // faces_ holds pointers, so the reference returned, and those kept in seen_, stay valid as the
    // list grows.
    faces_.push_back(std::move(face));
    return *faces_.back();
}

// Compares the face and not the size, so text at 10 and at 12 points shares one embedded font.
PdfFonts::Face *PdfFonts::sameFace(const QRawFont &font) const {
    for (const std::unique_ptr<Face> &f : faces_) {
        if (f->font.familyName() == font.familyName() && f->font.styleName() == font.styleName() &&
            f->font.weight() == font.weight() && f->font.style() == font.style() &&
            // a family installed twice, as TrueType or OpenType and as Type 1, numbers its glyphs apart
            f->font.fontTable("maxp") == font.fontTable("maxp"))
            return f.get();
    }
    return nullptr;
}

// code() has already made sure that the last part exists and has room, so the code is below 256.
PdfFonts::Code PdfFonts::place(Face &face, quint32 glyph) {
    if (glyph >= face.codes.size()) {
        face.codes.resize(size_t(glyph) + 1, -1);
        // width() returns 0 for a glyph beyond this list, so without growing it such a glyph would
        // never be measured.
        if (face.widths.size() < face.codes.size())
            face.widths.resize(face.codes.size(), -1);
    }
    Face::Part &part = face.parts.back();
    const quint32 code = quint32(part.glyphs.size());
    part.glyphs.push_back(glyph);
    // The part's index goes above the low eight bits: code 5 in the third part is stored as 2 *
    // 256 + 5 = 517, which code() takes apart again.
    face.codes[glyph] = qint32(((face.parts.size() - 1) << 8) | code);
    return {part.number, code};
}

void PdfFonts::measure(Face &face, quint32 glyph) {
    QPointF advance;
    if (!face.design.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics))
        advance = {};
    // The lower bound keeps a measured width from looking like the -1 of an unused glyph, and the
    // upper one is the largest qint16. An advance of 1229 units of 2048 gives 600.
    face.widths[glyph] = qint16(qBound(0, qRound(advance.x() * 1000.0 / face.unitsPerEm), 32767));
}

std::vector<PdfFonts::Written> PdfFonts::objectsOf(const Face &face, int descendant, int descriptor, int file,
                                                   int unicode) {
    const QRawFont &font = face.font;
    QByteArray head = font.fontTable("head"), loca = font.fontTable("loca"), glyf = font.fontTable("glyf");
    subsetGlyphs(head, loca, glyf, face.widths);
    // The four bytes at offset 8 hold a checksum adjustment for the whole original font, which no
    // longer fits the subset. They are cleared before sfnt() sums the tables.
    set16(head, 8, 0);
    set16(head, 10, 0);
    std::map<QByteArray, QByteArray> tables{{"head", head}, {"loca", loca}, {"glyf", glyf}};
    // These tables are copied unchanged, which works because the glyphs keep their numbers. cmap
    // is not needed, as the text addresses glyphs by number.
    for (const char *tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep", "OS/2", "name", "post"}) {
        const QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            tables[QByteArray(tag)] = data;
    }
    const QByteArray program = sfnt(tables);
    const QByteArray hhea = font.fontTable("hhea");
    const int em = face.unitsPerEm;
    const QByteArray name = baseName(face);
    const QByteArray ref = " 0 R";
    auto n = [](int v) { return QByteArray::number(v); };

    std::vector<Written> out;
    // Identity-H reads each two-byte code as a character identifier, and the identity map of the
    // descendant font takes that as the glyph number.
    out.push_back({face.objectId,
                   "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                       n(descendant) + ref + "] /ToUnicode " + n(unicode) + ref + " >>",
                   {}});
    out.push_back({descendant,
                   "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       n(descriptor) + ref + " /DW 0 /W " + widthArray(face.widths) + " /CIDToGIDMap /Identity >>",
                   {}});
    // Ascent and descent stand at offsets 4 and 6 of hhea; the descent is normally negative.
    const int ascent = scaled(s16(hhea, 4), em), descent = scaled(s16(hhea, 6), em);
    out.push_back({descriptor,
                   "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                       n(scaled(s16(head, 36), em)) + ' ' + n(scaled(s16(head, 38), em)) + ' ' +
                       n(scaled(s16(head, 40), em)) + ' ' + n(scaled(s16(head, 42), em)) + "] /ItalicAngle 0 /Ascent " +
                       n(ascent) + " /Descent " + n(descent) + " /CapHeight " + n(ascent) + " /StemV 80 /FontFile2 " +
                       n(file) + ref + " >>",
                   {}});
    // /Length1 is the size of the font program before deflating.
    out.push_back({file, "/Length1 " + n(int(program.size())) + " /Filter /FlateDecode", PdfDeflate(program), true});
    out.push_back({unicode, "/Filter /FlateDecode",
                   PdfDeflate(toUnicode(charactersOf(font.fontTable("cmap"), face.widths))), true});
    return out;
}

namespace {

// A coordinate of a glyph's outline in thousandths of the em: a tenth is finer than any outline's own.
void coordinate(QByteArray &out, double v) {
    // Rounding to a tenth and dropping ".0" keeps the streams short: 12.04 is written as 12, and
    // 12.06 as 12.1.
    out += QByteArray::number(qRound(v * 10) / 10.0, 'f', 1);
    if (out.endsWith(".0"))
        out.chop(2);
    out += ' ';
}

// The drawing of a glyph of a Type 3 font: its advance and box, then its outline filled in the text's colour.
QByteArray glyphProcedure(const QPainterPath &outline, int width) {
    QByteArray out = QByteArray::number(width) + " 0 ";
    const QRectF box = outline.boundingRect();
    // The box is widened to whole numbers so that it still encloses the outline. Its far edges are
    // taken as left plus width, since QRect::right() is one less.
    const QRect whole = outline.isEmpty() ? QRect() : box.toAlignedRect();
    out += QByteArray::number(whole.left()) + ' ' + QByteArray::number(whole.top()) + ' ' +
           QByteArray::number(whole.left() + whole.width()) + ' ' + QByteArray::number(whole.top() + whole.height()) +
           ' ';
    out += "d1\n";
    // A glyph without an outline, such as a space, still needs the d1 line for its advance.
    if (outline.isEmpty())
        return out;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        coordinate(out, e.x);
        coordinate(out, e.y);
        if (e.isMoveTo()) {
            // QPainterPath keeps a cubic curve as three elements, the first control point and two
            // that follow it, so the curve branch writes three points and skips two.
            out += "m\n";
        } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
            for (int k = 1; k <= 2; ++k) {
                coordinate(out, outline.elementAt(i + k).x);
                coordinate(out, outline.elementAt(i + k).y);
            }
            out += "c\n";
            i += 2;
        } else {
            out += "l\n";
        }
    }
    // Outlines are drawn to be filled by the winding rule, as the faces' own rasterisers fill them.
    return out + "f\n";
}

} // namespace

std::vector<PdfFonts::Written> PdfFonts::outlineObjects(const Face &face, const std::function<int()> &newObject) {
    const std::map<quint32, quint32> chars = charactersOf(face.font, face.widths);
    // Font units, y downwards, to thousandths of the em, y upwards.
    const double scale = 1000.0 / face.unitsPerEm;
    // The minus sign turns y upwards: in a face of 2048 units, the point (1024, -2048) becomes
    // (500, 1000).
    const QTransform toGlyphSpace(scale, 0, 0, -scale, 0, 0);
    auto n = [](int v) { return QByteArray::number(v); };
    std::vector<Written> out;
    for (const Face::Part &part : face.parts) {
        QByteArray procedures, names, widths;
        QRectF box;
        std::map<quint32, quint32> unicode;
        // Names and widths are appended in code order, because /Differences and /Widths are both
        // counted from code 0.
        for (size_t code = 0; code < part.glyphs.size(); ++code) {
            const quint32 glyph = part.glyphs[code];
            const QPainterPath outline = toGlyphSpace.map(face.design.pathForGlyph(glyph));
            const int width = glyph < face.widths.size() ? qMax<int>(0, face.widths[glyph]) : 0;
            const int id = newObject();
            out.push_back({id, "/Filter /FlateDecode", PdfDeflate(glyphProcedure(outline, width)), true});
            const QByteArray name = "/g" + n(int(code));
            procedures += name + ' ' + n(id) + " 0 R ";
            names += name;
            widths += n(width) + ' ';
            if (!outline.isEmpty())
                box = box.united(outline.boundingRect());
            // A glyph the face gives no character, such as some ligatures, is still drawn but gets
            // no entry in the map.
            const auto c = chars.find(glyph);
            if (c != chars.end())
                unicode[quint32(code)] = c->second;
        }
        const int map = newObject();
        out.push_back({map, "/Filter /FlateDecode", PdfDeflate(toUnicode(unicode, false)), true});
        const QRect bounds = box.toAlignedRect();
        // This number was reserved when the part was begun, so pages could refer to the font
        // before it was written. The font matrix of 0.001 undoes the scale to thousandths used for
        // the outlines and widths.
        out.push_back({part.objectId,
                       "<< /Type /Font /Subtype /Type3 /FontBBox [" + n(bounds.left()) + ' ' + n(bounds.top()) + ' ' +
                           n(bounds.right() + 1) + ' ' + n(bounds.bottom() + 1) +
                           "] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << " + procedures +
                           ">> /Encoding << /Type /Encoding /Differences [0 " + names + "] >> /FirstChar 0 /LastChar " +
                           n(int(part.glyphs.size()) - 1) + " /Widths [" + widths + "] /ToUnicode " + n(map) +
                           " 0 R /Resources << >> >>",
                       {}});
    }
    return out;
}
