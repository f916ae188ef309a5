/*
 * Guards the converted value cached beside a token's text, and archives the text alone. The cache
 * is a slot that other code fills; nothing here converts the text.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemTokenValue)

namespace {
constexpr std::string_view stringValueKey = "stringValue";
}

NQDesignSystemTokenValue::ConvertedValue NQDesignSystemTokenValue::convertedCachedValue() const {
    // The lock covers the cache only; _stringValue is read without it, so the text must not be
    // decoded again while other threads use the object.
    std::scoped_lock lock(_cacheMutex);
    return _convertedCachedValue;
}

void NQDesignSystemTokenValue::setConvertedCachedValue(ConvertedValue value) {
    std::scoped_lock lock(_cacheMutex);
    _convertedCachedValue = std::move(value);
}

std::string NQDesignSystemTokenValue::description() const {
    return NQObject::description() + "\n\tstringValue: " + _stringValue;
}

void NQDesignSystemTokenValue::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_stringValue, stringValueKey);
}

bool NQDesignSystemTokenValue::initWithCoder(NQKeyedUnarchiver& coder) {
    auto value = coder.decodeString(stringValueKey);
    // Without the text decoding fails, and the object's previous text is left as it was.
    if (!value) {
        return false;
    }
    _stringValue = std::move(*value);
    return true;
}
