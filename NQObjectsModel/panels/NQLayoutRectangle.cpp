/*
 * Works out a frame from a container's size and eight numbers: a fixed part and a percentage for
 * each of x, y, width and height. One table of fields drives metadata reading, the sharing key,
 * encoding and decoding, so these four cover the same fields. Values are read, compared and
 * archived in single precision, although the fields are doubles.
 */
#include "NQObjectsModel/panels/NQLayoutRectangle.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQSharedInstances.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQMetadataKeys.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

NQ_REGISTER_CODING_CLASS(NQLayoutRectangle)
NQ_REGISTER_CODING_CLASS(NQMutableLayoutRectangle)

namespace {

struct RectangleField {
    std::string_view metadataKey;
    std::string_view archiveKey;
    double NQLayoutRectangle::*member;
};

// Goes with the table of fields: an extra entry there does not compile, while a missing one would
// leave a null member pointer that the loops then use.
constexpr std::size_t fieldCount = 8;

// A NaN also gives 0, because its comparison with 0 is false.
double clampedSize(double size) {
    return size > 0 ? size : 0;
}

// A rectangle's values, each a single-precision float as read, by their bits:
// equal keys are the same rectangle.
using RectangleKey = std::array<uint32_t, fieldCount>;

struct RectangleKeyHash {
    std::size_t operator()(const RectangleKey& key) const {
        uint64_t hash = 0;
        for (uint32_t bits : key) {
            // Multiplying after each value makes the order count, so swapping x and y generally
            // changes the hash.
            hash = (hash ^ bits) * 0x9E3779B97F4A7C15ull;
        }
        // Round floats end in zero bits (1.0f is 0x3F800000), and the product keeps those low
        // zeros. Folding in the upper half keeps such rectangles apart in the low bits.
        return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
};

} // namespace

// The fields in the order metadata is read, with their archive keys.
struct NQLayoutRectangleFields {
    static const std::array<RectangleField, fieldCount>& all() {
        static const std::array<RectangleField, fieldCount> fields{{
            {"@x", "x.nq", &NQLayoutRectangleFields::Access::_x},
            {"@y", "y.nq", &NQLayoutRectangleFields::Access::_y},
            {"@xRelative", "xRel.nq", &NQLayoutRectangleFields::Access::_xRelative},
            {"@yRelative", "yRel.nq", &NQLayoutRectangleFields::Access::_yRelative},
            {"@width", "w.nq", &NQLayoutRectangleFields::Access::_width},
            {"@height", "h.nq", &NQLayoutRectangleFields::Access::_height},
            {"@heightRelative", "hRel.nq", &NQLayoutRectangleFields::Access::_heightRelative},
            {"@widthRelative", "wRel.nq", &NQLayoutRectangleFields::Access::_widthRelative},
        }};
        return fields;
    }
    // Deriving gives access to the fields, and the using lines make their names public for the
    // table. The pointers still have the base class's type, so they apply to a plain
    // NQLayoutRectangle.
    struct Access : NQLayoutRectangle {
        using NQLayoutRectangle::_height;
        using NQLayoutRectangle::_heightRelative;
        using NQLayoutRectangle::_width;
        using NQLayoutRectangle::_widthRelative;
        using NQLayoutRectangle::_x;
        using NQLayoutRectangle::_xRelative;
        using NQLayoutRectangle::_y;
        using NQLayoutRectangle::_yRelative;
    };
};

NQLayoutRectangle::NQLayoutRectangle() = default;

NQLayoutRectangle::NQLayoutRectangle(const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return;
    }
    // Bounds give a few of the fields: their members are read in one walk.
    const auto& fields = NQLayoutRectangleFields::all();
    // Built once, in the order of the fields, so that members[i] belongs to fields[i].
    static const NQMetadataKeys keys = [&fields] {
        std::array<std::string_view, fieldCount> texts;
        std::ranges::transform(fields, texts.begin(), &RectangleField::metadataKey);
        return NQMetadataKeys(texts);
    }();
    std::array<const NQValue*, fieldCount> members;
    keys.findExactly(metadata, members);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        // A key that is absent, or whose value gives no number, counts as 0.
        this->*fields[i].member =
            NQUtilities::floatNumberFromValue(NQMetadataKeys::valueOf(members[i])).value_or(0.0f);
    }
}

// Reads the metadata into a temporary, then asks for the instance with the same values. A
// dictionary with "@x" 0 and one without "@x" give the same key if the rest agrees. Callers may
// hold the same object, so it must not be changed.
std::shared_ptr<NQLayoutRectangle> NQLayoutRectangle::sharedWithMetadata(const NQValue& metadata) {
    static NQSharedInstances<NQLayoutRectangle, RectangleKey, RectangleKeyHash> rectangles;
    const NQLayoutRectangle read(metadata);
    const auto& fields = NQLayoutRectangleFields::all();
    RectangleKey key;
    std::ranges::transform(fields, key.begin(), [&read](const RectangleField& field) {
        // Loses nothing, as the value was read as a float.
        return std::bit_cast<uint32_t>(static_cast<float>(read.*field.member));
    });
    return rectangles.instance(key, [&] {
        auto made = std::make_shared<NQLayoutRectangle>();
        for (const auto& field : fields) {
            made.get()->*field.member = read.*field.member;
        }
        return made;
    });
}

// With x 10, xRelative 50 and a container 320 wide: 10 + 50 * 320 / 100 = 170.
double NQLayoutRectangle::computedX(double containerWidth) const {
    return _x + _xRelative * containerWidth / 100;
}

double NQLayoutRectangle::computedY(double containerHeight) const {
    return _y + _yRelative * containerHeight / 100;
}

// A fixed part of -20 with 100 percent leaves a margin: 300 in a width of 320, but 0 rather than
// -5 in a width of 15.
double NQLayoutRectangle::computedWidth(double containerWidth) const {
    return clampedSize(_width + _widthRelative * containerWidth / 100);
}

double NQLayoutRectangle::computedHeight(double containerHeight) const {
    return clampedSize(_height + _heightRelative * containerHeight / 100);
}

NQLayoutFrame NQLayoutRectangle::computedFrame(double containerWidth, double containerHeight) const {
    return {computedX(containerWidth), computedY(containerHeight), computedWidth(containerWidth),
            computedHeight(containerHeight)};
}

std::string NQLayoutRectangle::description() const {
    std::array<char, 512> text{};
    // Text beyond the buffer is cut off, still null-terminated.
    std::snprintf(
        text.data(), text.size(),
        "\n\tx: %1.3f\n\ty: %1.3f\n\txRelative: %1.3f\n\tyRelative: %1.3f\n\twidth: %1.3f\n\theight: "
        "%1.3f\n\twidthRelative: %1.3f\n\theightRelative: %1.3f>",
        _x, _y, _xRelative, _yRelative, _width, _height, _widthRelative, _heightRelative);
    // The qualified call avoids virtual dispatch, which would come back here without end.
    return "<" + NQObject::description() + text.data();
}

void NQLayoutRectangle::encodeWithCoder(NQKeyedArchiver& coder) const {
    for (const auto& field : NQLayoutRectangleFields::all()) {
        coder.encodeDouble(static_cast<float>(this->*field.member), field.archiveKey);
    }
}

bool NQLayoutRectangle::initWithCoder(NQKeyedUnarchiver& coder) {
    for (const auto& field : NQLayoutRectangleFields::all()) {
        // A key the archive lacks gives 0 and does not refuse the archive.
        this->*field.member = static_cast<float>(coder.decodeDouble(field.archiveKey).value_or(0));
    }
    return true;
}
