#pragma once

#include <QByteArray>
#include <QRawFont>
#include <memory>
#include <utility>
#include <vector>

// The TrueType fonts of a PDF written by PdfDocument: each face drawn gets a number the first time, the
// widths of its glyphs as the PDF gives them, and at the end the objects that embed it: the glyphs used
// (and the parts they are built of), their widths and the characters they stand for, so that a reader
// copies and searches the text.
class PdfFonts {
public:
    struct Face {
        QRawFont font;
        QRawFont design;  // the same face at one pixel to the font unit, which the widths are read from
        int number = 0;   // the resource name is /F<number>
        int objectId = 0; // of the Type0 font, reserved when the face is first drawn
        int unitsPerEm = 1000;
        std::vector<qint16> widths; // by glyph, in thousandths of the em; -1 until the glyph is drawn
    };

    // The face of font (of any size), numbered on first sight; newObject reserves the object number of
    // its font.
    template <typename NewObject> Face &face(const QRawFont &font, NewObject &&newObject) {
        for (const auto &[raw, f] : seen_) {
            if (raw == font)
                return *f;
        }
        Face *f = sameFace(font);
        if (!f)
            f = &add(font, newObject());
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

    const std::vector<std::unique_ptr<Face>> &faces() const { return faces_; }

    // The objects of a face, for the writer to number and write: the Type0 font at face.objectId, then
    // the others at the numbers newObject gives.
    struct Written {
        int id;
        QByteArray dictionary; // without "N 0 obj"
        QByteArray stream;     // written after the dictionary of a stream (already deflated)
        bool isStream = false;
    };
    template <typename NewObject> static std::vector<Written> objects(const Face &face, NewObject &&newObject) {
        const int descendant = newObject(), descriptor = newObject(), file = newObject(), unicode = newObject();
        return objectsOf(face, descendant, descriptor, file, unicode);
    }

private:
    Face &add(const QRawFont &font, int objectId);
    Face *sameFace(const QRawFont &font) const;
    static void measure(Face &face, quint32 glyph);
    static std::vector<Written> objectsOf(const Face &face, int descendant, int descriptor, int file, int unicode);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::pair<QRawFont, Face *>> seen_; // the fonts drawn so far (a face at each size)
};

// data deflated as a PDF's /FlateDecode filter reads it.
QByteArray PdfDeflate(const QByteArray &data, int level = 6);
