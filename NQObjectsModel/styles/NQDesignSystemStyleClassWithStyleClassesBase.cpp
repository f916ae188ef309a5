#include "NQObjectsModel/styles/NQDesignSystemStyleClassWithStyleClassesBase.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <algorithm>

namespace {

constexpr std::string_view innerStyleClassesCountKey = "innerStyleClassesCount.nq";

std::string innerStyleClassKey(std::size_t position) {
    return "innerStyleClasses" + std::to_string(position) + ".nq";
}

} // namespace

bool NQDesignSystemStyleClassWithStyleClassesBase::hasAllPropertiesDefault() const {
    return NQStyleClass::hasAllPropertiesDefault() &&
           std::ranges::all_of(_innerStyleClasses,
                               [](const auto& inner) { return inner->hasAllPropertiesDefault(); });
}

bool NQDesignSystemStyleClassWithStyleClassesBase::computeHasTokenReference() const {
    return NQDesignSystemStyleClass::computeHasTokenReference() ||
           std::ranges::any_of(_innerStyleClasses,
                               [](const auto& inner) { return inner->hasTokenReference(); });
}

void NQDesignSystemStyleClassWithStyleClassesBase::replaceDefinitionWithMetadata(const NQValue&) {
    NQDesignSystemStyleClass::replaceDefinitionWithMetadata(NQValue());
}

void NQDesignSystemStyleClassWithStyleClassesBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQDesignSystemStyleClass::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<int64_t>(_innerStyleClasses.size()), innerStyleClassesCountKey);
    for (std::size_t position = 0; position < _innerStyleClasses.size(); ++position) {
        coder.encodeConditionalObject(_innerStyleClasses[position], innerStyleClassKey(position));
    }
}

bool NQDesignSystemStyleClassWithStyleClassesBase::initWithCoder(NQKeyedUnarchiver& coder) {
    const std::optional<int64_t> count = coder.decodeInt64(innerStyleClassesCountKey);
    if (!count || *count < 1) {
        return false;
    }
    StyleClasses inner;
    // A missing position ends the reading, however large the count says it is.
    for (int64_t position = 0; position < *count; ++position) {
        auto styleClass = coder.decodeObjectOfClass<NQDesignSystemStyleClass>(
            innerStyleClassKey(static_cast<std::size_t>(position)));
        if (!styleClass) {
            return false;
        }
        inner.push_back(std::move(styleClass));
    }
    _innerStyleClasses = std::move(inner);
    return NQDesignSystemStyleClass::initWithCoder(coder);
}
