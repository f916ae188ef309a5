#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/styles/NQBasicTransform.h"
#include "NQObjectsModel/styles/NQTransformValue.h"
#include "NQObjectsModel/styles/NQTranslationTransform.h"

#include <memory>
#include <string>

class NQValue;

// A named, reusable description of how an element is moved, resized, scaled
// and rotated, and around which anchor point; one entry of a style object's
// "Transformations". It holds its transforms; nothing points back to the
// style object. The loader only reads it; the setters are the host's.
class NQTransformation : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQTransformation)

    // The empty instance that an archive fills; every other transformation
    // comes from initWithProperties.
    NQTransformation() = default;

    // The transformation of one metadata entry (a dictionary); none when it
    // gives no non-empty "Name". Every other problem is absorbed: values that
    // do not parse are absent, anchors fall back to 50 percent, a rotation
    // that is no number is 0.
    static std::shared_ptr<NQTransformation> initWithProperties(const NQValue& properties);

    // Reads every field but the name again from new metadata.
    void replaceDefinitionWithMetadata(const NQValue& metadata);

    const std::string& name() const { return _name; }
    const std::shared_ptr<NQTranslationTransform>& translation() const { return _translation; }
    void setTranslation(std::shared_ptr<NQTranslationTransform> translation);
    const std::shared_ptr<NQBasicTransform>& resize() const { return _resize; }
    void setResize(std::shared_ptr<NQBasicTransform> resize);
    const std::shared_ptr<NQBasicTransform>& scale() const { return _scale; }
    void setScale(std::shared_ptr<NQBasicTransform> scale);
    _nqTransformValue anchorX() const { return _anchorX; }
    void setAnchorX(_nqTransformValue anchorX) { _anchorX = anchorX; }
    _nqTransformValue anchorY() const { return _anchorY; }
    void setAnchorY(_nqTransformValue anchorY) { _anchorY = anchorY; }
    float angle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _name;
    std::shared_ptr<NQTranslationTransform> _translation;
    std::shared_ptr<NQBasicTransform> _resize;
    std::shared_ptr<NQBasicTransform> _scale;
    _nqTransformValue _anchorX;
    _nqTransformValue _anchorY;
    float _angle = 0;
};
