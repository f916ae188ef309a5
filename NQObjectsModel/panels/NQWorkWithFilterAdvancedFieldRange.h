/*
 * Gives a range field its two starting bounds and answers the questions that the base class leaves
 * open. The same two values are offered to code that knows this class and, through the overridden
 * interface methods, to code that knows only the entity-list interfaces.
 */
#pragma once

#include "NQObjectsModel/panels/NQEntityListFilterAdvancedFieldRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"

// An advanced-filter field filtered by a range, with the bounds it starts
// with (absent for none).
class NQWorkWithFilterAdvancedFieldRange : public NQWorkWithFilterAdvancedField,
                                           public NQEntityListFilterAdvancedFieldRange {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldRange)

    explicit NQWorkWithFilterAdvancedFieldRange(std::optional<std::string> name = std::nullopt,
                                                std::optional<std::string> description = std::nullopt,
                                                NQValue defaultFromValue = NQValue(),
                                                NQValue defaultToValue = NQValue());

    // The reference is valid only while the field lives; the interface methods below return values
    // instead.
    const NQValue& defaultFromValue() const { return _defaultFromValue; }
    const NQValue& defaultToValue() const { return _defaultToValue; }

    // The base maps exactly 1 to the range kind and anything else to 0, so this number must not
    // change alone.
    uint8_t type() const override { return 1; }
    NQValue entityListFilterAdvancedFieldDefaultFromValue() const override { return _defaultFromValue; }
    NQValue entityListFilterAdvancedFieldDefaultToValue() const override { return _defaultToValue; }

    // The base's fields, "defaultFromValue.nq" and "defaultToValue.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Either bound may be absent while the other is set.
    NQValue _defaultFromValue;
    NQValue _defaultToValue;
};
