/*
 * Measures fonts with FreeType, giving line height and text advance in points. The registry names
 * the file for a font, its face is opened or taken from a process-wide map, and the constructor
 * scales the face's design units by the point size. No size is ever set on a FreeType face, so
 * metrics of different sizes can share one.
 */
#include "NQFoundation/fonts/NQFontGlyphMetrics.h"

#include "NQFoundation/fonts/NQFontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unicode/utf8.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

// A face of FreeType. FreeType's library and faces are not safe to share
// between threads: every use takes the one lock below.
class NQFontGlyphMetrics::Face {
public:
    // Takes over the FreeType face, which the destructor frees; a copy would free it twice.
    explicit Face(FT_Face face) : _face(face) {}
    ~Face() { FT_Done_Face(_face); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face face() const { return _face; }

private:
    FT_Face _face;
};

namespace {

std::mutex& freeTypeMutex() {
    static std::mutex mutex;
    return mutex;
}

// The process's FreeType library (guarded by freeTypeMutex); none when it cannot start.
FT_Library freeType() {
    // The initialiser runs once, so a failed start is remembered and each later call answers null
    // too.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// The faces opened so far, by file: a handful in a process (guarded by freeTypeMutex).
std::map<std::pair<std::string, int>, std::shared_ptr<NQFontGlyphMetrics::Face>>& openedFaces() {
    // Kept open for the life of the process, like the library they belong to.
    static auto* faces =
        new std::map<std::pair<std::string, int>, std::shared_ptr<NQFontGlyphMetrics::Face>>();
    return *faces;
}

std::shared_ptr<NQFontGlyphMetrics::Face> faceOfFile(const NQFontFile& file) {
    auto& faces = openedFaces();
    // One font file can hold several faces, so the index is part of the key.
    const auto key = std::make_pair(file.path.string(), file.index);
    if (auto found = faces.find(key); found != faces.end()) {
        return found->second;
    }
    FT_Face face = nullptr;
    // A failure is not stored, so the same file is tried again at the next request.
    if (!freeType() || FT_New_Face(freeType(), key.first.c_str(), file.index, &face) != 0) {
        return nullptr;
    }
    // The constructor and advanceOfText divide by units_per_EM, so a face with 0 must not reach
    // them.
    if (face->units_per_EM == 0) {
        // A bitmap-only face has no scalable measures.
        FT_Done_Face(face);
        return nullptr;
    }
    auto made = std::make_shared<NQFontGlyphMetrics::Face>(face);
    faces.emplace(key, made);
    return made;
}

} // namespace

NQFontGlyphMetrics::NQFontGlyphMetrics(std::shared_ptr<Face> face, double pointSize)
    : _face(std::move(face)), _pointSize(pointSize) {
    const FT_Face ftFace = _face->face();
    // With 1000 units per em at 20 points the scale is 0.02: an ascender of 900 becomes 18, and a
    // descender of -250, negative below the baseline, becomes 5.
    const double scale = _pointSize / ftFace->units_per_EM;
    _ascender = ftFace->ascender * scale;
    _descender = -ftFace->descender * scale;
    // Lines never sit closer than ascender plus descender: in that example a height of 1100 gives
    // 22, and 23 is used.
    _lineHeight = std::max<double>(ftFace->height * scale, _ascender + _descender);
}

std::optional<NQFontGlyphMetrics> NQFontGlyphMetrics::metricsOfFont(const NQFont& font) {
    const NQFontDescriptor& descriptor = font.fontDescriptor;
    // An explicit weight or slant wins over the symbolic traits, which only fill in for a missing
    // one.
    const double weight =
        descriptor.weight.value_or(descriptor.hasSymbolicTraits(NQFontSymbolicTraitBold) ? 700.0 : 400.0);
    const bool italic =
        descriptor.slant ? *descriptor.slant != 0 : descriptor.hasSymbolicTraits(NQFontSymbolicTraitItalic);
    const std::optional<NQFontFile> file =
        NQFontRegistry::fileOfFont(descriptor.name, descriptor.family, weight, italic);
    if (!file) {
        return std::nullopt;
    }
    // Held until return because the constructor reads the face without locking. The mutex is not
    // recursive, so advanceOfText, which locks it too, must not be called under it.
    std::scoped_lock lock(freeTypeMutex());
    auto face = faceOfFile(*file);
    if (!face) {
        return std::nullopt;
    }
    return NQFontGlyphMetrics(std::move(face), font.pointSize);
}

// Adds up the advance of each character in design units and scales the sum once, without kerning:
// 500 and 600 units at 20 points, with 1000 per em, give 22.
double NQFontGlyphMetrics::advanceOfText(std::string_view text) const {
    std::scoped_lock lock(freeTypeMutex());
    const FT_Face face = _face->face();
    FT_Pos units = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        // U8_NEXT gives a negative value for malformed UTF-8 but still moves on; such bytes are
        // measured as the replacement character.
        if (character < 0) {
            character = 0xFFFD;
        }
        FT_Fixed advance = 0;
        // A character the font lacks has glyph index 0 and is measured as the missing-glyph shape;
        // a failed query adds nothing.
        if (FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(character)), FT_LOAD_NO_SCALE,
                           &advance) == 0) {
            units += advance;
        }
    }
    return static_cast<double>(units) * _pointSize / face->units_per_EM;
}
