#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/ui/NQLayoutDimension.h"

#include <memory>

// The size record of a container: its width and height and the sums of its
// fixed widths and heights. A container without a record has the defaults.
class NQWorkWithLayoutElementContainerLayoutHelper : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementContainerLayoutHelper)

    // 100 percent.
    static constexpr _nqLayoutDimension defaultDimension() { return {100, NQLayoutDimensionUnit::Percent}; }

    NQWorkWithLayoutElementContainerLayoutHelper() = default;
    NQWorkWithLayoutElementContainerLayoutHelper(_nqLayoutDimension width, _nqLayoutDimension height,
                                                 double fixedWidthSum, double fixedHeightSum)
        : _width(width), _height(height), _fixedWidthSum(fixedWidthSum), _fixedHeightSum(fixedHeightSum) {}

    _nqLayoutDimension width() const { return _width; }
    _nqLayoutDimension height() const { return _height; }
    double fixedWidthSum() const { return _fixedWidthSum; }
    double fixedHeightSum() const { return _fixedHeightSum; }

    // The record's values, the defaults for none.
    using Helper = std::shared_ptr<const NQWorkWithLayoutElementContainerLayoutHelper>;
    static _nqLayoutDimension width(const Helper& helper);
    static _nqLayoutDimension height(const Helper& helper);
    static double fixedWidthSum(const Helper& helper);
    static double fixedHeightSum(const Helper& helper);

    // The sums as single-precision floats.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // A dimension block that is not 16 bytes with a known unit refuses the
    // archive; a missing one leaves the dimension zero.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    _nqLayoutDimension _width = defaultDimension();
    _nqLayoutDimension _height = defaultDimension();
    double _fixedWidthSum = 0;
    double _fixedHeightSum = 0;
};
