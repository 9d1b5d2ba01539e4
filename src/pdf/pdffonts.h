#pragma once

#include <QByteArray>
#include <QRawFont>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The fonts of a PDF written by PdfDocument: each face drawn gets a number the first time, the widths of
// its glyphs as the PDF gives them, and at the end the objects that embed it, with the characters its glyphs
// stand for, so that a reader copies and searches the text. A face with TrueType outlines is embedded as a
// subset of itself: the glyphs used and the parts they are built of. Any other face (CFF outlines of an
// OpenType file or of a collection, a Type 1 font) is drawn as the outlines of the glyphs used, in fonts of
// 256 glyphs each (Type 3), so that every glyph the layout chose prints whatever kind of font it came from.
class PdfFonts {
public:
    struct Face {
        QRawFont font;
        QRawFont design;  // the same face at one pixel to the font unit, which the widths are read from
        int number = 0;   // TrueType: the resource name is /F<number>
        int objectId = 0; // TrueType: of the Type0 font, reserved when the face is first drawn
        int unitsPerEm = 1000;
        std::vector<qint16> widths; // by glyph, in thousandths of the em; -1 until the glyph is drawn
        // Drawn as outlines: the fonts of 256 glyphs each, and each glyph's place in them by glyph
        // (font << 8 | code; -1 until the glyph is drawn).
        bool outlines = false;
        struct Part {
            int number;                  // the resource name is /F<number>
            int objectId;                // of the Type 3 font
            std::vector<quint32> glyphs; // by code
        };
        std::vector<Part> parts;
        std::vector<qint32> codes;
    };

    // The face of font (of any size), numbered on first sight; newObject reserves the object number of
    // its font.
    template <typename NewObject> Face &face(const QRawFont &font, NewObject &&newObject) {
        for (const auto &[raw, f] : seen_) {
            if (raw == font)
                return *f;
        }
        Face *f = sameFace(font);
        if (!f) {
            f = &add(font);
            if (!f->outlines)
                f->objectId = newObject();
        }
        seen_.emplace_back(font, f);
        return *f;
    }
    // The width of glyph in face, in thousandths of the em, marking the glyph as used.
    static int width(Face &face, quint32 glyph) {
        if (glyph >= face.widths.size())
            return 0;
        if (face.widths[glyph] < 0)
            measure(face, glyph);
        return face.widths[glyph];
    }
    // Where glyph of a face drawn as outlines is shown: the resource number of its font and its one-byte
    // code there. newObject reserves the object number of a font begun for it.
    struct Code {
        int font;
        quint32 code;
    };
    template <typename NewObject> Code code(Face &face, quint32 glyph, NewObject &&newObject) {
        if (glyph < face.codes.size() && face.codes[glyph] >= 0) {
            const qint32 c = face.codes[glyph];
            return {face.parts[size_t(c >> 8)].number, quint32(c & 0xff)};
        }
        if (face.parts.empty() || face.parts.back().glyphs.size() == 256)
            face.parts.push_back({nextNumber_++, newObject(), {}});
        return place(face, glyph);
    }

    const std::vector<std::unique_ptr<Face>> &faces() const { return faces_; }

    // The objects of a face, for the writer to number and write: the Type0 font at face.objectId (or each
    // Type 3 font at its part's objectId), then the others at the numbers newObject gives.
    struct Written {
        int id;
        QByteArray dictionary; // without "N 0 obj"
        QByteArray stream;     // written after the dictionary of a stream (already deflated)
        bool isStream = false;
    };
    template <typename NewObject> static std::vector<Written> objects(const Face &face, NewObject &&newObject) {
        if (face.outlines)
            return outlineObjects(face, newObject);
        const int descendant = newObject(), descriptor = newObject(), file = newObject(), unicode = newObject();
        return objectsOf(face, descendant, descriptor, file, unicode);
    }

private:
    Face &add(const QRawFont &font);
    Face *sameFace(const QRawFont &font) const;
    static void measure(Face &face, quint32 glyph);
    static Code place(Face &face, quint32 glyph);
    static std::vector<Written> objectsOf(const Face &face, int descendant, int descriptor, int file, int unicode);
    static std::vector<Written> outlineObjects(const Face &face, const std::function<int()> &newObject);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::pair<QRawFont, Face *>> seen_; // the fonts drawn so far (a face at each size)
    int nextNumber_ = 1;
};

// data deflated as a PDF's /FlateDecode filter reads it.
QByteArray PdfDeflate(const QByteArray &data, int level = 6);
