/*
 * Derives the package file name of one image variant from its image name, location, scale and
 * options, and saves and restores the variant in an archive. The name is worked out by a static
 * function from its arguments alone; each object runs it at most once and then answers from its
 * cached copy. The owning image object is held weakly, so code that needs it must expect it to be
 * gone. Decoding accepts a variant without an owner but not one without a readable record.
 */
#include "NQObjectsModel/resources/NQImageVariant.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"

#include <algorithm>
#include <filesystem>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQImageVariant)

namespace {

constexpr std::string_view imageObjectKey = "imageObject.nq";
constexpr std::string_view variantKey = "variant.nq";

// Bytes after the first of a multi-byte UTF-8 character have the form 10xxxxxx, and the mask keeps
// just those top two bits.
bool isUTF8ContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    const std::size_t start = text.size() - tail.size();
    // The tail is measured in bytes, so the cut could fall inside a character; such a position is
    // no match.
    if (start < text.size() && isUTF8ContinuationByte(text[start])) {
        return false;
    }
    return NQString::equalsIgnoringCase(text.substr(start), tail);
}

// The base lower-cased, except the last of its "/"-separated pieces (empty
// pieces dropped) when there are two or more.
std::string lowercasedKeepingLastPiece(std::string_view base) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= base.size();) {
        // Without a further slash, find gives npos, which min turns into the end of the text; the
        // last piece is then taken and the loop ends.
        const std::size_t slash = std::min(base.find('/', start), base.size());
        if (slash > start) {
            pieces.push_back(base.substr(start, slash - start));
        }
        start = slash + 1;
    }
    // "Logo" becomes "logo", while "Images/Icons/Logo" becomes "images/icons/Logo". A single piece
    // keeps its slashes, because the base is lower-cased as a whole.
    if (pieces.size() < 2) {
        return NQString::lowercase(base);
    }
    std::string result;
    for (std::size_t index = 0; index + 1 < pieces.size(); ++index) {
        result += NQString::lowercase(pieces[index]);
        result += '/';
    }
    result += pieces.back();
    return result;
}

} // namespace

NQImageVariant::NQImageVariant(std::string name, NQImageVariantRecord variant)
    : NQImage(std::move(name)), _variant(std::move(variant)) {}

// For the name "Logo", location "Images/Logo-2x.png" and scale 2, the tail "Logo-2x.png" matches,
// the base is "Images/Logo" and the result "images_logo.png". With options that are not empty the
// last piece keeps its case: "images_Logo.png".
std::string NQImageVariant::variantInternalName(std::string_view imageName, std::string_view location,
                                                std::optional<double> scale,
                                                const std::optional<NQImageVariantOptions>& options) {
    std::string extension = std::filesystem::path(std::string(location)).extension().string();
    // A name that ends in a dot has no extension.
    if (extension == ".") {
        extension.clear();
    }
    const std::string scaleSuffix =
        scale ? NQImage::scaleSuffix(*scale, ScaleSuffixInfo::Kind::nq) : std::string();

    // These values stand when no tail matches: the whole location is the base and its dot is
    // replaced as well, so "Images/Pic.png" for the name "Logo" gives "images_pic_png".
    std::string_view base = location;
    std::string_view keptExtension;
    std::vector<std::string_view> suffixes;
    if (!scaleSuffix.empty()) {
        suffixes.push_back(scaleSuffix);
    }
    // The empty suffix is tried last, so that a location without the scale in its file name, such
    // as "Images/Logo.png" at scale 2, still matches.
    suffixes.push_back({});
    for (std::string_view suffix : suffixes) {
        const std::string tail = std::string(imageName) + std::string(suffix) + extension;
        if (endsWithIgnoringCase(location, tail)) {
            // Only the suffix and the extension are cut off; the image name stays in the base. The
            // extension is taken from the location and keeps its case.
            base = location.substr(0, location.size() - suffix.size() - extension.size());
            keptExtension = std::string_view(location).substr(location.size() - extension.size());
            break;
        }
    }

    std::string internalName = options && !options->empty() && !base.empty()
                                   ? lowercasedKeepingLastPiece(base)
                                   : NQString::lowercase(base);
    // Done before the extension is added, so that the dot of the extension survives.
    std::replace(internalName.begin(), internalName.end(), '/', '_');
    std::replace(internalName.begin(), internalName.end(), '.', '_');
    internalName += keptExtension;
    return internalName;
}

// Compares identity, not content: an equal copy is not the current variant, nor is a variant whose
// owner is gone.
bool NQImageVariant::isCurrentVariant() const {
    const auto image = imageObject();
    return image && image->currentVariant().get() == this;
}

// A raw value outside the known modes is drawn as automatic instead of failing.
NQImageRenderingMode NQImageVariant::renderingMode() const {
    return NQImageRenderingModeFromRawValue(_variant.renderingModeRawValue)
        .value_or(NQImageRenderingMode::Automatic);
}

std::string NQImageVariant::internalName() const {
    // The base version is named explicitly, since a virtual call would come back into this same
    // call_once. The image type is looked at on this first read only; a later change of the owner
    // does not alter the name.
    std::call_once(_internalNameOnce, [this] { _cachedInternalName = NQImage::internalName(); });
    return _cachedInternalName;
}

std::string NQImageVariant::baseInternalName() const {
    return variantInternalName(name().value_or(std::string()), _variant.location, _variant.scale,
                               _variant.options);
}

std::string NQImageVariant::description() const {
    return NQImage::description() + "\n\tlocation: " + _variant.location;
}

void NQImageVariant::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQImage::encodeWithCoder(coder);
    // The owner goes in as a conditional object, in keeping with the weak link held here.
    coder.encodeConditionalObject(_imageObject.lock(), imageObjectKey);
    if (auto data = _variant.jsonData()) {
        coder.encodeValue(NQValue::data(*data), variantKey);
    }
}

bool NQImageVariant::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQImage::initWithCoder(coder)) {
        return false;
    }
    const NQValue data = coder.decodeValue(variantKey);
    // The record is required: a value that is not data, or data that cannot be read as a record,
    // fails the decoding.
    auto record = data.isData() ? NQImageVariantRecord::fromJSONData(data.asData()) : std::nullopt;
    if (!record) {
        return false;
    }
    if (coder.containsValueForKey(imageObjectKey)) {
        const auto linked = coder.decodeWeakObject(imageObjectKey).lock();
        auto image = std::dynamic_pointer_cast<NQLocalizedImageObject>(linked);
        // An owner that decodes to nothing is accepted and leaves the variant without one; an
        // object of another class is refused.
        if (linked && !image) {
            return false;
        }
        _imageObject = image;
    }
    _variant = std::move(*record);
    return true;
}
