#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>

// The horizontal and vertical alignment codes of an element; code 0 is the
// default alignment, which an element without a record reports.
class NQWorkWithLayoutElementAlignmentHelper : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementAlignmentHelper)

    NQWorkWithLayoutElementAlignmentHelper() = default;
    NQWorkWithLayoutElementAlignmentHelper(uint8_t hAlign, uint8_t vAlign) : _hAlign(hAlign), _vAlign(vAlign) {}

    uint8_t hAlign() const { return _hAlign; }
    uint8_t vAlign() const { return _vAlign; }

    // The record's codes, 0 for none.
    static uint8_t hAlign(const std::shared_ptr<const NQWorkWithLayoutElementAlignmentHelper>& helper);
    static uint8_t vAlign(const std::shared_ptr<const NQWorkWithLayoutElementAlignmentHelper>& helper);

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint8_t _hAlign = 0;
    uint8_t _vAlign = 0;
};
