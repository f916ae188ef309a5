#pragma once

#include "NQObjectsModel/styles/NQBasicTransform.h"

#include <cstdint>
#include <optional>

enum class NQTranslationType : uint8_t {
    translateTo = 0, // "translate_to"
    translateBy = 1, // "translate_by"
};

// The type of a raw code: 0 and 1 only, none for any other byte.
std::optional<NQTranslationType> NQTranslationTypeFromRawValue(uint8_t rawValue);

// A basic transform that moves an element to a place or by an offset. A
// translation relative to the current place always moves by; any other reads
// "nqtransform_translation_type", and moves to unless it says "translate_by".
class NQTranslationTransform : public NQBasicTransform {
public:
    NQ_OBJECT_CLASS(NQTranslationTransform)

    // The empty instance that an archive fills.
    NQTranslationTransform() = default;
    NQTranslationTransform(std::string_view type, const NQValue& properties);

    NQTranslationType type() const { return _type; }
    void setType(NQTranslationType type) { _type = type; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQTranslationType _type = NQTranslationType::translateTo;
};
