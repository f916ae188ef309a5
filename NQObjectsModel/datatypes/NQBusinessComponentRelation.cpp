/*
 * Describes a reference from one level to another business component by names alone: the target is
 * kept as text and looked up when asked for, not held as an object. The owning level is reached
 * through a weak pointer, set by setBusinessComponentLevel() or by decoding, and
 * businessComponent() goes through it. The file also defines the ordering of relations by foreign
 * key and the archive form, in which the name lists travel as arrays of strings and an empty
 * inferred list is left out.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQBCListDescription.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentsHelper.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQBusinessComponentRelation)

namespace {

constexpr std::string_view relatedBusinessComponentKey = "relBC.nq";
constexpr std::string_view relatedBCLevelNameKey = "relBCLevel.nq";
constexpr std::string_view foreignKeyAttributesKey = "fkAttributes.nq";
constexpr std::string_view inferredAttributesKey = "infAttributes.nq";
constexpr std::string_view businessComponentLevelKey = "bcLevel.nq";

NQValue stringArray(const std::vector<std::string>& texts) {
    NQValueArrayBuilder items(texts.size());
    for (const std::string& text : texts) {
        items.push(NQValue::string(text));
    }
    return items.build();
}

// None unless the value is a list of strings.
std::optional<std::vector<std::string>> stringsFromValue(const NQValue& value) {
    // An empty array passes and gives an empty list, which differs from none: callers treat none
    // as a malformed archive.
    if (!value.isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const NQValue& item : value.items()) {
        // One item of another type rejects the whole list, so a key is never read back with some
        // of its names missing.
        if (!item.isString()) {
            return std::nullopt;
        }
        texts.emplace_back(item.stringView());
    }
    return texts;
}

} // namespace

NQBusinessComponentRelation::NQBusinessComponentRelation(std::string relationName,
                                                         std::string relatedBusinessComponent,
                                                         std::string relatedBCLevelName,
                                                         std::vector<std::string> foreingKeyAttributesNames,
                                                         std::vector<std::string> inferredAttributesNames)
    : NQNamedElement(std::move(relationName)),
      _relatedBusinessComponentName(std::move(relatedBusinessComponent)),
      _relatedBCLevelName(std::move(relatedBCLevelName)),
      _foreingKeyAttributesNames(std::move(foreingKeyAttributesNames)),
      _inferredAttributesNames(std::move(inferredAttributesNames)) {}

// Duplicates are kept: a name present in both lists appears twice.
std::vector<std::string> NQBusinessComponentRelation::foreignKeyAndInferredAttributeNames() const {
    std::vector<std::string> names = _foreingKeyAttributesNames;
    names.insert(names.end(), _inferredAttributesNames.begin(), _inferredAttributesNames.end());
    return names;
}

void NQBusinessComponentRelation::setBusinessComponentLevel(
    const std::shared_ptr<NQBusinessComponentLevel>& level) {
    // The level owns its relations, so a shared pointer here would close an ownership cycle and
    // keep both alive.
    _businessComponentLevel = level;
}

// Null when no level was set, when the level has since been destroyed, or when the level itself
// belongs to no business component.
std::shared_ptr<NQBusinessComponentModel> NQBusinessComponentRelation::businessComponent() const {
    auto level = businessComponentLevel();
    return level ? level->businessComponent() : nullptr;
}

// The lookup runs anew on each call and nothing is cached, so the answer follows whatever the
// helper finds at that moment.
std::optional<std::string> NQBusinessComponentRelation::inferredDescriptionAttributeName() const {
    auto root = NQBusinessComponentsHelper::businessComponentLevelRootForBusinessComponentWithName(
        _relatedBusinessComponentName);
    auto attribute = root ? root->descriptionAttribute() : nullptr;
    if (!attribute) {
        return std::nullopt;
    }
    return attribute->name();
}

// Foreign key {B} precedes {A, B}, because [B] is a prefix of [B, A]. {A} also precedes {A, B},
// because A is smaller than B at the first position. For keys where neither contains the other,
// {B, C} precedes {A, D}, since C is smaller than D. The comparison is by exact characters, so
// case counts.
bool NQBusinessComponentRelation::foreignKeyOrderPrecedes(const NQBusinessComponentRelation& a,
                                                          const NQBusinessComponentRelation& b) {
    // Sorting works on copies, since the stored order is what the accessors return and the archive
    // keeps.
    std::vector<std::string> first = a._foreingKeyAttributesNames;
    std::vector<std::string> second = b._foreingKeyAttributesNames;
    std::ranges::sort(first, std::greater<>());
    std::ranges::sort(second, std::greater<>());
    // Greatest names first, so that a list contained in another is either a
    // prefix of it or differs from it first by a smaller name: either way it
    // comes first.
    return std::ranges::lexicographical_compare(first, second);
}

std::string NQBusinessComponentRelation::description() const {
    return NQNamedElement::description() +
           ": \nFK attributes: " + NQBCListDescription(_foreingKeyAttributesNames) +
           "\nInferred attributes: " +
           (_inferredAttributesNames.empty() ? std::string("(null)")
                                             : NQBCListDescription(_inferredAttributesNames)) +
           "\nRelated BC: " + _relatedBusinessComponentName + "Related level: " + _relatedBCLevelName;
}

void NQBusinessComponentRelation::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeString(_relatedBusinessComponentName, relatedBusinessComponentKey);
    coder.encodeString(_relatedBCLevelName, relatedBCLevelNameKey);
    coder.encodeValue(stringArray(_foreingKeyAttributesNames), foreignKeyAttributesKey);
    // Leaving out the key for an empty list pairs with initWithCoder(), which reads an absent key
    // as an empty list.
    if (!_inferredAttributesNames.empty()) {
        coder.encodeValue(stringArray(_inferredAttributesNames), inferredAttributesKey);
    }
    // The level encodes its relations itself, so the way back is written only as a conditional
    // reference and not as a second owned copy.
    coder.encodeConditionalObject(businessComponentLevel(), businessComponentLevelKey);
}

bool NQBusinessComponentRelation::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedElement::initWithCoder(coder) || !name()) {
        return false;
    }
    auto relatedBusinessComponent = coder.decodeString(relatedBusinessComponentKey);
    auto relatedLevelName = coder.decodeString(relatedBCLevelNameKey);
    auto foreignKeyNames = stringsFromValue(coder.decodeValue(foreignKeyAttributesKey));
    if (!relatedBusinessComponent || !relatedLevelName || !foreignKeyNames) {
        return false;
    }
    std::vector<std::string> inferredNames;
    // Absent and malformed are told apart: without the key the inferred list stays empty, but a
    // value that is not a list of strings fails the decoding.
    if (NQValue inferred = coder.decodeValue(inferredAttributesKey); !inferred.isAbsent()) {
        auto names = stringsFromValue(inferred);
        if (!names) {
            return false;
        }
        inferredNames = std::move(*names);
    }
    // The members are assigned only after every check has passed, so a failed decoding leaves
    // these fields untouched.
    _relatedBusinessComponentName = std::move(*relatedBusinessComponent);
    _relatedBCLevelName = std::move(*relatedLevelName);
    _foreingKeyAttributesNames = std::move(*foreignKeyNames);
    _inferredAttributesNames = std::move(inferredNames);
    // The result is not tested: a relation archived without its level still decodes, and
    // businessComponentLevel() then gives null.
    _businessComponentLevel =
        coder.decodeWeakObjectOfClass<NQBusinessComponentLevel>(businessComponentLevelKey);
    return true;
}
