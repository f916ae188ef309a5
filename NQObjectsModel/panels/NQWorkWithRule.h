#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <cstdint>

// One rule of a panel. Each kind answers its own rule type; a plain rule has
// none and archives nothing.
class NQWorkWithRule : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithRule)

    // Raises: every kind of rule answers its own.
    virtual uint8_t ruleType() const;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
