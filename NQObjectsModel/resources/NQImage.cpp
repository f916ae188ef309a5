/*
 * Converts between scales and the suffixes that end image names, and answers an image's type,
 * GUID, package file names and model through the image object behind it. scaleSuffix writes a
 * suffix and scanScaleSuffix reads one back, both working on plain text without an image. The file
 * name getters start from the virtual internalName, which is empty for an external image, and
 * place a native suffix before the extension. No state is kept here, so each call asks the image
 * object again.
 */
#include "NQObjectsModel/resources/NQImage.h"

#include "NQFoundation/core/NQError.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Scales beyond this have no suffix (their digits would not be a scale anyone draws for).
constexpr double largestWrittenScale = static_cast<double>(std::numeric_limits<uint32_t>::max());

// The shortest digits that read back as the same value, independent of the locale. Empty when they
// do not fit the buffer, as for 1e-100 in fixed form, which needs over 100 characters.
std::string decimalText(double value, std::chars_format format) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (result.ec != std::errc()) {
        return {};
    }
    return std::string(buffer.data(), result.ptr);
}

} // namespace

NQImage::NQImage(std::string name) : NQNamedElement(std::move(name)) {}

std::string NQImage::scaleSuffix(double scale, ScaleSuffixInfo::Kind kind) {
    // Must come before the casts below: converting NaN, an infinity or a value out of range to an
    // integer is undefined.
    if (!std::isfinite(scale) || scale <= 0 || scale >= largestWrittenScale) {
        return {};
    }
    // The fraction is dropped, so 2.5 gives "@2x".
    if (kind == ScaleSuffixInfo::Kind::native) {
        return "@" + std::to_string(static_cast<uint64_t>(std::trunc(scale))) + "x";
    }
    if (std::trunc(scale) == scale) {
        return "-" + std::to_string(static_cast<uint64_t>(scale)) + "x";
    }
    std::string text = decimalText(scale, std::chars_format::fixed);
    if (text.empty()) {
        return {};
    }
    // 1.5 is written as "1.5" and becomes "-1_5x".
    for (char& character : text) {
        if (character == '.') {
            character = '_';
        }
    }
    return "-" + text + "x";
}

// Walks back from the final "x" to the nearest "@" or "-" and reads the text between them as the
// scale. "icon-1_5x" gives location 4, length 5, scale 1.5 and kind nq.
std::optional<NQImage::ScaleSuffixInfo> NQImage::scanScaleSuffix(std::string_view name,
                                                                 std::optional<ScaleSuffixInfo::Kind> kind) {
    if (!name.ends_with('x')) {
        return std::nullopt;
    }
    const bool nativeOnly = kind == ScaleSuffixInfo::Kind::native;
    bool passedUnderscore = false;
    std::optional<std::size_t> marker;
    // The test decrements the index first, so the walk starts at the byte before the "x"; the name
    // "x" alone has no step at all.
    for (std::size_t index = name.size() - 1; index-- > 0;) {
        const auto character = static_cast<unsigned char>(name[index]);
        if (character >= 0x80) {
            return std::nullopt;
        }
        // One "_" may stand for the decimal point; a second one, or one where only the native kind
        // is wanted, rules the suffix out.
        if (character == '_') {
            if (nativeOnly || passedUnderscore) {
                return std::nullopt;
            }
            passedUnderscore = true;
            continue;
        }
        if (character == '@' || character == '-') {
            marker = index;
            break;
        }
    }
    if (!marker) {
        return std::nullopt;
    }
    const ScaleSuffixInfo::Kind markerKind =
        name[*marker] == '@' ? ScaleSuffixInfo::Kind::native : ScaleSuffixInfo::Kind::nq;
    // With no kind asked for, the walk lets "@1_5x" through, so the native form with a decimal
    // scale is refused here.
    if ((kind && *kind != markerKind) || (markerKind == ScaleSuffixInfo::Kind::native && passedUnderscore)) {
        return std::nullopt;
    }
    const std::string_view number = name.substr(*marker + 1, name.size() - *marker - 2);
    if (number.empty()) {
        return std::nullopt;
    }
    double scale = 0;
    if (!passedUnderscore) {
        // Refuses "-0x" as well as padded numbers such as "-02x".
        if (number.front() == '0') {
            return std::nullopt;
        }
        const auto value = NQUtilities::unsignedIntegerNumberFromValue(NQValue::string(number));
        if (!value || *value == 0) {
            return std::nullopt;
        }
        scale = static_cast<double>(*value);
    } else {
        // The "_" needs a digit on both sides, and a leading 0 must stand directly before it:
        // "0_5" passes, "00_5" does not.
        if (number.front() == '_' || number.back() == '_' ||
            (number.front() == '0' && (number.size() < 2 || number[1] != '_'))) {
            return std::nullopt;
        }
        std::string decimal(number);
        // The find cannot miss, since passedUnderscore is set only by a "_" between the marker and
        // the "x".
        decimal[decimal.find('_')] = '.';
        const auto value = NQUtilities::floatNumberFromValue(NQValue::string(decimal));
        // Written as a negated comparison so that NaN is refused along with 0, which "0_0" gives.
        if (!value || !(*value > 0)) {
            return std::nullopt;
        }
        scale = static_cast<double>(*value);
    }
    return ScaleSuffixInfo{*marker, name.size() - *marker, scale, markerKind};
}

NQResult<std::shared_ptr<NQImage>> NQImage::imageWithMetadata(const NQValue&) {
    return std::unexpected(NQError::defaultNQErrorWithDeveloperDescription("Deprecated"));
}

// A class whose imageObject() returns the image itself has to override this and guid(), or the
// call would never end.
NQImageType NQImage::type() const {
    const auto image = imageObject();
    return image ? image->type() : NQImageType::Internal;
}

std::optional<std::string> NQImage::guid() const {
    const auto image = imageObject();
    return image ? image->guid() : std::nullopt;
}

std::string NQImage::internalName() const {
    if (type() == NQImageType::External) {
        return {};
    }
    return baseInternalName();
}

std::string NQImage::internalNameForScale(double scale) const {
    // Without this check the suffix would be put into an empty name, and an external image would
    // answer "@2x".
    if (type() == NQImageType::External) {
        return {};
    }
    return internalNameWithScaleSuffix(scaleSuffix(scale, ScaleSuffixInfo::Kind::native));
}

std::string NQImage::internalNameRetina() const {
    return internalNameForScale(2);
}

std::string NQImage::internalNameRetinaHD() const {
    return internalNameForScale(3);
}

std::string NQImage::internalNameWithScaleSuffix(std::string_view suffix) const {
    return nameWithScaleSuffix(internalName(), suffix);
}

std::string NQImage::nameWithScaleSuffix(std::string name, std::string_view suffix) {
    const std::size_t dot = name.rfind('.');
    name.insert(dot == std::string::npos ? name.size() : dot, suffix);
    return name;
}

std::shared_ptr<NQModel> NQImage::nqModel() const {
    std::shared_ptr<NQModel> model;
    if (const auto image = imageObject()) {
        if (const auto catalogue = image->localization()) {
            model = catalogue->nqModel();
        }
    }
    return NQModelObjectChild::nqModelFromModelObject(std::move(model), this);
}

// The base is decoded first because it holds the name that is then required.
bool NQImage::initWithCoder(NQKeyedUnarchiver& coder) {
    return NQNamedElement::initWithCoder(coder) && name().has_value();
}
