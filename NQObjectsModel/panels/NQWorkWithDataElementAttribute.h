#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

// A data element bound to the knowledge-base attribute of its name; it may
// be part of its data provider's key.
class NQWorkWithDataElementAttribute : public NQAttributeBoundField<NQWorkWithDataElement> {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElementAttribute)

    explicit NQWorkWithDataElementAttribute(std::optional<std::string> name = std::nullopt,
                                            std::optional<std::string> description = std::nullopt,
                                            bool isKey = false);

    bool isKey() const { return _isKey; }

    uint8_t type() const override { return 0; }

    // The base's fields and "isKey.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool _isKey = false;
};
