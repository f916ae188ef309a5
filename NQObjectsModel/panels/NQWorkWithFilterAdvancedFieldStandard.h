#pragma once

#include "NQObjectsModel/panels/NQEntityListFilterAdvancedFieldStandard.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"

// An advanced-filter field filtered by one value, with the value it starts
// with (absent for none) and whether any value may be chosen.
class NQWorkWithFilterAdvancedFieldStandard : public NQWorkWithFilterAdvancedField,
                                              public NQEntityListFilterAdvancedFieldStandard {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldStandard)

    explicit NQWorkWithFilterAdvancedFieldStandard(std::optional<std::string> name = std::nullopt,
                                                   std::optional<std::string> description = std::nullopt,
                                                   NQValue defaultValue = NQValue(), bool allOption = true);

    const NQValue& defaultValue() const { return _defaultValue; }
    bool allOption() const { return _allOption; }

    uint8_t type() const override { return 0; }
    NQValue entityListFilterAdvancedFieldDefaultValue() const override { return _defaultValue; }
    bool entityListFilterAdvancedFieldAllowAny() const override { return _allOption; }

    // The base's fields, "defaultValue.nq" and "allOption.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQValue _defaultValue;
    bool _allOption = true;
};
