/*
 * Keeps the values of a style class in a map by property name and gives the base behaviour that
 * kinds of style class extend. Metadata comes in through replaceDefinitionWithMetadata, which
 * hands a fresh map to the virtual loading hook and then puts it in place of the old one. Lookups
 * read that map, and the archive methods write and restore it together with the weakly held owner.
 */
#include "NQObjectsModel/styles/NQStyleClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"

NQ_REGISTER_CODING_CLASS(NQStyleClass)

namespace {

constexpr std::string_view parentMemberKey = "parentMember.nq";
constexpr std::string_view propertiesValuesByNameKey = "propertiesValuesByName.nq";

NQValue dictionaryOf(const NQStyleClassPropertyValues& values) {
    std::vector<std::pair<std::string, NQValue>> members(values.begin(), values.end());
    return NQValue::dictionary(std::move(members));
}

} // namespace

NQStyleClass::NQStyleClass(std::string name, NQStyleClassPropertyValues propertiesValuesByName)
    : NQNamedElement(std::move(name)), _propertiesValuesByName(std::move(propertiesValuesByName)) {}

std::shared_ptr<NQStyleKBObject> NQStyleClass::styleKBObject() const {
    // The result is null when the owner is gone and also when it is not a style object, as for a
    // sub-class held by another class.
    return std::dynamic_pointer_cast<NQStyleKBObject>(parentMember());
}

NQValue NQStyleClass::propertyValueForName(NQStyleClassPropertyName name) const {
    const auto found = _propertiesValuesByName.find(name);
    // Absent means the name is not set; a stored null value is returned as it is, so callers can
    // tell the two apart.
    return found == _propertiesValuesByName.end() ? NQValue() : found->second;
}

NQValue NQStyleClass::ownPropertyValueForName(NQStyleClassPropertyName name) const {
    // This call is virtual, so a kind whose propertyValueForName adds inherited values must
    // override this method too, to keep them out.
    return propertyValueForName(name);
}

std::shared_ptr<NQStyleClass> NQStyleClass::parentClass() const {
    return nullptr;
}

std::shared_ptr<NQStyleClass> NQStyleClass::referencedStyleClassForName(const std::string& referencedName,
                                                                        bool) const {
    const auto styleObject = styleKBObject();
    return styleObject ? styleObject->styleClassForName(referencedName) : nullptr;
}

void NQStyleClass::loadPropertiesValuesByName(NQStyleClassPropertyValues&, const NQValue&) const {}

void NQStyleClass::initWithMetadata(const NQValue& metadata) {
    // The qualified name runs the base version even when a kind overrides
    // replaceDefinitionWithMetadata, while the loading hook inside it is still the kind's own.
    NQStyleClass::replaceDefinitionWithMetadata(metadata);
}

void NQStyleClass::replaceDefinitionWithMetadata(const NQValue& metadata) {
    // Loading into an empty map drops the names that the new metadata no longer sets; the old
    // values stay readable until the hook has returned.
    NQStyleClassPropertyValues values;
    loadPropertiesValuesByName(values, metadata);
    _propertiesValuesByName = std::move(values);
}

std::shared_ptr<NQStyleClass> NQStyleClass::styleClass() const {
    return std::const_pointer_cast<NQStyleClass>(sharedAs<NQStyleClass>());
}

std::string NQStyleClass::description() const {
    return name() + ": " +
           (_propertiesValuesByName.empty() ? "nil" : dictionaryOf(_propertiesValuesByName).description());
}

void NQStyleClass::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeConditionalObject(archivedParentMember(), parentMemberKey);
    // An empty map writes no key, and initWithCoder takes the missing key as no values.
    if (!_propertiesValuesByName.empty()) {
        coder.encodeValue(dictionaryOf(_propertiesValuesByName), propertiesValuesByNameKey);
    }
}

bool NQStyleClass::initWithCoder(NQKeyedUnarchiver& coder) {
    // name() dereferences the optional name without a check, so an object without one must not
    // come out of decoding.
    if (!NQNamedElement::initWithCoder(coder) || !NQNamedElement::name()) {
        return false;
    }
    const NQValue values = coder.decodeValue(propertiesValuesByNameKey);
    if (!values.isAbsent() && !values.isDictionary()) {
        return false;
    }
    // The values are gathered aside and moved in at the end, after the checks that can reject the
    // archive.
    NQStyleClassPropertyValues decoded;
    for (const NQValueMember& member : values.members()) {
        decoded.insert_or_assign(std::string(member.key), member.value);
    }
    _propertiesValuesByName = std::move(decoded);
    // Only a weak pointer is kept, so something else must hold the owner once decoding is done.
    _parentMember = coder.decodeWeakObject(parentMemberKey);
    return true;
}
