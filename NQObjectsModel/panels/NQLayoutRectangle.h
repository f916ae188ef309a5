#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <string>

class NQValue;

// A frame inside a container.
struct NQLayoutFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const NQLayoutFrame&) const = default;
};

// The position and size of a cell inside its table: absolute values in the
// unit of the container size the frame is computed for, plus percentages of
// the container's width (x, width) or height (y, height).
class NQLayoutRectangle : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQLayoutRectangle)

    // Fills its container.
    NQLayoutRectangle();
    // Metadata that is no dictionary fills the container; a dictionary
    // without relative sizes keeps them 0.
    explicit NQLayoutRectangle(const NQValue& metadata);
    // The rectangle of the metadata, as the constructor reads it, one
    // instance for every equal rectangle read (on any thread): a rectangle
    // never changes, and a model holds many equal ones.
    static std::shared_ptr<NQLayoutRectangle> sharedWithMetadata(const NQValue& metadata);

    double x() const { return _x; }
    double y() const { return _y; }
    double xRelative() const { return _xRelative; }
    double yRelative() const { return _yRelative; }
    double width() const { return _width; }
    double height() const { return _height; }
    double widthRelative() const { return _widthRelative; }
    double heightRelative() const { return _heightRelative; }

    double computedX(double containerWidth) const;
    double computedY(double containerHeight) const;
    // Never below 0 (nor not-a-number).
    double computedWidth(double containerWidth) const;
    double computedHeight(double containerHeight) const;
    NQLayoutFrame computedFrame(double containerWidth, double containerHeight) const;

    std::string description() const override;

    // Each value as a single-precision float.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    double _x = 0;
    double _y = 0;
    double _xRelative = 0;
    double _yRelative = 0;
    double _width = 0;
    double _height = 0;
    double _widthRelative = 100;
    double _heightRelative = 100;
};

// A rectangle the host sets up itself.
class NQMutableLayoutRectangle : public NQLayoutRectangle {
public:
    NQ_OBJECT_CLASS(NQMutableLayoutRectangle)

    using NQLayoutRectangle::NQLayoutRectangle;

    void setX(double value) { _x = value; }
    void setY(double value) { _y = value; }
    void setXRelative(double value) { _xRelative = value; }
    void setYRelative(double value) { _yRelative = value; }
    void setWidth(double value) { _width = value; }
    void setHeight(double value) { _height = value; }
    void setWidthRelative(double value) { _widthRelative = value; }
    void setHeightRelative(double value) { _heightRelative = value; }
};
