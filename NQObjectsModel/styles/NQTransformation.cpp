#include "NQObjectsModel/styles/NQTransformation.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <cmath>
#include <limits>

NQ_REGISTER_CODING_CLASS(NQTransformation)

namespace {

constexpr std::string_view nameKey = "name.nq";
constexpr std::string_view translationKey = "translation.nq";
constexpr std::string_view resizeKey = "resize.nq";
constexpr std::string_view scaleKey = "scale.nq";
constexpr std::string_view anchorXKey = "axvalue.nq";
constexpr std::string_view anchorYKey = "ayvalue.nq";
constexpr std::string_view angleKey = "angle.nq";

constexpr _nqTransformValue defaultAnchor{50, NQTransformUnit::Percent};

_nqTransformValue anchorFrom(const NQValue& metadata, std::string_view key) {
    return NQTransformValueFromStringWithDefault(NQUtilities::nonEmptyStringFromObject(metadata[key]),
                                                 defaultAnchor);
}

} // namespace

std::shared_ptr<NQTransformation> NQTransformation::initWithProperties(const NQValue& properties) {
    auto name = NQUtilities::nonEmptyStringFromObject(properties["Name"]);
    if (!name) {
        return nullptr;
    }
    auto transformation = std::make_shared<NQTransformation>();
    transformation->_name = std::move(*name);
    transformation->replaceDefinitionWithMetadata(properties);
    return transformation;
}

void NQTransformation::replaceDefinitionWithMetadata(const NQValue& metadata) {
    _translation = std::make_shared<NQTranslationTransform>("nqtranslation", metadata);
    _resize = std::make_shared<NQBasicTransform>("nqresize", metadata);
    _scale = std::make_shared<NQBasicTransform>("nqscale", metadata);
    _anchorX = anchorFrom(metadata, "nqtransform_anchor_point_x");
    _anchorY = anchorFrom(metadata, "nqtransform_anchor_point_y");
    _angle = NQUtilities::floatNumberFromValue(metadata["nqrotate_value"]).value_or(0.0f);
}

// The transforms are always present: setting none keeps the current one.
void NQTransformation::setTranslation(std::shared_ptr<NQTranslationTransform> translation) {
    if (translation) {
        _translation = std::move(translation);
    }
}

void NQTransformation::setResize(std::shared_ptr<NQBasicTransform> resize) {
    if (resize) {
        _resize = std::move(resize);
    }
}

void NQTransformation::setScale(std::shared_ptr<NQBasicTransform> scale) {
    if (scale) {
        _scale = std::move(scale);
    }
}

std::string NQTransformation::description() const {
    return NQObject::description() + "\n\tname: " + _name + "\n\tangle: " + std::to_string(_angle);
}

void NQTransformation::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_name, nameKey);
    coder.encodeObject(_translation, translationKey);
    coder.encodeObject(_resize, resizeKey);
    coder.encodeObject(_scale, scaleKey);
    _anchorX.encode(coder, anchorXKey);
    _anchorY.encode(coder, anchorYKey);
    coder.encodeDouble(_angle, angleKey);
}

bool NQTransformation::initWithCoder(NQKeyedUnarchiver& coder) {
    auto name = coder.decodeString(nameKey);
    auto translation = coder.decodeObjectOfClass<NQTranslationTransform>(translationKey);
    auto resize = coder.decodeObjectOfClass<NQBasicTransform>(resizeKey);
    auto scale = coder.decodeObjectOfClass<NQBasicTransform>(scaleKey);
    auto anchorX = _nqTransformValue::decode(coder, anchorXKey);
    auto anchorY = _nqTransformValue::decode(coder, anchorYKey);
    // A transformation always has a non-empty name and its three transforms.
    if (!name || name->empty() || !translation || !resize || !scale || !anchorX || !anchorY) {
        return false;
    }
    double angle = 0;
    if (coder.containsValueForKey(angleKey)) {
        auto stored = coder.decodeDouble(angleKey);
        if (!stored || !(std::fabs(*stored) <= std::numeric_limits<float>::max())) {
            return false;
        }
        angle = *stored;
    }
    _name = std::move(*name);
    _translation = std::move(translation);
    _resize = std::move(resize);
    _scale = std::move(scale);
    _anchorX = *anchorX;
    _anchorY = *anchorY;
    _angle = static_cast<float>(angle);
    return true;
}
