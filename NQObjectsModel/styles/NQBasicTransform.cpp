/*
 * Reads a pair of optional transform values and their reference from metadata text, and carries
 * them through an archive. The two sources are treated differently: the metadata constructor
 * accepts whatever it finds, while initWithCoder refuses malformed data. Both keep the same rule,
 * that the custom text is set only together with the Custom reference.
 */
#include "NQObjectsModel/styles/NQBasicTransform.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <string>

NQ_REGISTER_CODING_CLASS(NQBasicTransform)

namespace {

constexpr std::string_view xValueKey = "xvalue.nq";
constexpr std::string_view yValueKey = "yvalue.nq";
constexpr std::string_view relativeToKey = "relative1.nq";
constexpr std::string_view customRelativeToKey = "relative2.nq";

// Joins prefix and field with an underscore, so type "move" and field "value_x" read the property
// "move_value_x".
std::optional<std::string> textUnder(const NQValue& properties, std::string_view type,
                                     std::string_view field) {
    std::string key(type);
    key += '_';
    key += field;
    return NQUtilities::nonEmptyStringFromObject(properties[key]);
}

// A value block under the key: none when the key is absent, false when it
// holds anything but a valid block.
bool decodeOptionalValue(NQKeyedUnarchiver& coder, std::string_view key,
                         std::optional<_nqTransformValue>& value) {
    // Clearing first makes an absent key read as none even when the instance already held a value.
    // The return value tells success, not presence: absent gives true with no value, malformed
    // gives false.
    value.reset();
    if (!coder.containsValueForKey(key)) {
        return true;
    }
    value = _nqTransformValue::decode(coder, key);
    return value.has_value();
}

std::string valueDescription(const std::optional<_nqTransformValue>& value) {
    if (!value) {
        return "none";
    }
    // The unit is printed as its numeric code; the cast gives std::to_string a plain number.
    return std::to_string(value->value) + " (unit " + std::to_string(static_cast<unsigned>(value->unit)) +
           ")";
}

} // namespace

NQBasicTransform::NQBasicTransform(std::string_view type, const NQValue& properties) {
    _x = _nqTransformValue::from(textUnder(properties, type, "value_x"));
    _y = _nqTransformValue::from(textUnder(properties, type, "value_y"));
    auto relativeToText = textUnder(properties, type, "relative_to");
    // The text has to be interpreted before it is moved into _customRelativeTo below. For a
    // recognised reference the text is dropped, since the enumerator already says it.
    _relativeTo = NQTransformRelativeToFromString(relativeToText);
    if (_relativeTo == NQTransformRelativeTo::Custom) {
        _customRelativeTo = std::move(relativeToText);
    }
}

std::string NQBasicTransform::description() const {
    return NQObject::description() + "\n\tx: " + valueDescription(_x) + "\n\ty: " + valueDescription(_y) +
           "\n\trelativeTo: " + std::to_string(static_cast<unsigned>(_relativeTo)) +
           (_customRelativeTo ? " (" + *_customRelativeTo + ")" : std::string());
}

void NQBasicTransform::encodeWithCoder(NQKeyedArchiver& coder) const {
    // An absent value writes no key at all, which decodeOptionalValue reads back as none.
    if (_x) {
        _x->encode(coder, xValueKey);
    }
    if (_y) {
        _y->encode(coder, yValueKey);
    }
    coder.encodeInteger(static_cast<int64_t>(_relativeTo), relativeToKey);
    coder.encodeString(_customRelativeTo, customRelativeToKey);
}

bool NQBasicTransform::initWithCoder(NQKeyedUnarchiver& coder) {
    // The values go straight into the members, and y is not read when x fails. After a false
    // result the instance may be partly filled and should not be used.
    if (!decodeOptionalValue(coder, xValueKey, _x) || !decodeOptionalValue(coder, yValueKey, _y)) {
        return false;
    }
    // An archive without the reference key keeps code 0, whereas a key that is present but
    // unreadable or out of range fails.
    int64_t relativeTo = 0;
    if (coder.containsValueForKey(relativeToKey)) {
        auto stored = coder.decodeInt64(relativeToKey);
        // Only the codes of the enumeration: a byte beyond them names no reference.
        if (!stored || *stored < 0 || *stored > static_cast<int64_t>(NQTransformRelativeTo::Custom)) {
            return false;
        }
        relativeTo = *stored;
    }
    _relativeTo = static_cast<NQTransformRelativeTo>(relativeTo);
    // Drops any text held before, so that a reference other than Custom never keeps one.
    _customRelativeTo.reset();
    if (_relativeTo == NQTransformRelativeTo::Custom) {
        _customRelativeTo = coder.decodeString(customRelativeToKey);
        // Custom means nothing without its text, so an archive that has the code but no text is
        // refused.
        if (!_customRelativeTo) {
            return false;
        }
    }
    return true;
}
