#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>

// How far an element may extend its bounds: bounds 0 none, 1 content and
// background, 2 background only; direction a set of 1 top, 2 bottom, 4 left,
// 8 right; limit 0 behind application bars, 1 behind system bars. Bounds and
// direction are both 0 or both not.
class NQWorkWithLayoutElementExpandableBoundsHelper : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementExpandableBoundsHelper)

    static constexpr uint8_t defaultExpandableBounds = 2;
    static constexpr uint8_t defaultExpandDirection = 15;
    static constexpr uint8_t defaultExpandLimit = 1;

    NQWorkWithLayoutElementExpandableBoundsHelper() = default;
    // Either of bounds and direction 0 stores 0 for both.
    NQWorkWithLayoutElementExpandableBoundsHelper(uint8_t expandableBounds, uint8_t expandDirection,
                                                  uint8_t expandLimit);

    uint8_t expandableBounds() const { return _expandableBounds; }
    uint8_t expandDirection() const { return _expandDirection; }
    uint8_t expandLimit() const { return _expandLimit; }

    // The record's values, the defaults for none.
    static uint8_t
    expandableBounds(const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper);
    static uint8_t
    expandDirection(const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper);
    static uint8_t expandLimit(const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper);

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // A code out of range, or bounds and direction of which only one is 0,
    // refuses the archive.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint8_t _expandableBounds = defaultExpandableBounds;
    uint8_t _expandDirection = defaultExpandDirection;
    uint8_t _expandLimit = defaultExpandLimit;
};
