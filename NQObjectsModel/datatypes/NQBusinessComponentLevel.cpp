/*
 * Holds one level of a business component: its attributes, its child levels and its relations,
 * which together form a tree. A level owns its children, and each child points back to it, which
 * is how businessComponent() climbs to the top. Those back links are not set by the constructor:
 * adoptChildrenAndRelations() has to follow once the object is held by a shared pointer, as
 * decoding does. Lookups by name go through a table built on first use, so attributes have to be
 * added before the first lookup.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentLevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQNotFound.h"
#include "NQObjectsModel/datatypes/NQBCListDescription.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"

#include <algorithm>
#include <ranges>

NQ_REGISTER_CODING_CLASS(NQBusinessComponentLevel)

namespace {

constexpr std::string_view levelNameKey = "levelName.nq";
constexpr std::string_view attributesKey = "attributes.nq";
constexpr std::string_view childLevelsKey = "childLevels.nq";
constexpr std::string_view levelRelationsKey = "levelRelations.nq";
constexpr std::string_view descriptionAttributeKey = "descAtt.nq";

template <typename List> std::string objectsDescription(const List& objects) {
    if (objects.empty()) {
        return "(null)";
    }
    std::vector<std::string> items;
    items.reserve(objects.size());
    for (const auto& object : objects) {
        items.push_back(object->description());
    }
    return NQBCListDescription(items);
}

// A list of objects that may be missing: empty when absent; none when present but not such a list.
template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> decodeOptionalArray(NQKeyedUnarchiver& coder,
                                                                   std::string_view key) {
    if (!coder.containsValueForKey(key)) {
        return std::vector<std::shared_ptr<T>>();
    }
    return coder.decodeObjectArray<T>(key);
}

} // namespace

NQBusinessComponentLevel::NQBusinessComponentLevel(std::string name, std::string levelName,
                                                   std::optional<std::string> description,
                                                   Attributes attributes, ChildLevels childLevels,
                                                   Relations levelRelations, std::size_t descAttributeIndex)
    : NQDescriptionElement(std::move(name), std::move(description)), _levelName(std::move(levelName)),
      _attributes(std::move(attributes)), _childLevels(std::move(childLevels)),
      _levelRelations(std::move(levelRelations)) {
    // The test uses the member, since the parameter has already been moved from. NQNotFound or an
    // index past the end leaves the level without a description attribute: with three attributes,
    // 2 is accepted and 3 is not.
    if (descAttributeIndex != NQNotFound && descAttributeIndex < _attributes.size()) {
        _descriptionAttribute = _attributes[descAttributeIndex];
    }
}

// Points the children and relations given at construction or decoding back to this level. It needs
// a shared pointer to the level itself, which does not exist yet while the constructor runs.
void NQBusinessComponentLevel::adoptChildrenAndRelations() {
    auto self = sharedAs<NQBusinessComponentLevel>();
    for (const auto& child : _childLevels) {
        child->setParentLevel(self);
    }
    for (const auto& relation : _levelRelations) {
        relation->setBusinessComponentLevel(self);
    }
}

std::shared_ptr<NQBusinessComponentModel> NQBusinessComponentLevel::businessComponent() const {
    // Parent links restored from a cache file may loop: each level is passed once.
    std::vector<const NQBusinessComponentLevel*> passed{this};
    std::shared_ptr<const NQBusinessComponentLevel> top;
    // Climbs until a level has no parent and asks that one. If A's parent is B and B's parent is
    // A, the walk from A passes B, meets A again and returns null instead of running forever.
    for (auto parent = parentLevel(); parent; parent = parent->parentLevel()) {
        if (std::ranges::find(passed, parent.get()) != passed.end()) {
            return nullptr;
        }
        passed.push_back(parent.get());
        // Keeps the last level reached alive after the loop, because the parent links may be weak.
        top = parent;
    }
    // A level without a parent is its own top and answers for itself.
    return top ? top->ownBusinessComponent() : ownBusinessComponent();
}

// Sets the back link as well, so a child added this way needs no later adoption. The level must
// already be held by a shared pointer.
void NQBusinessComponentLevel::addChildLevel(const std::shared_ptr<NQBusinessComponentChildLevel>& child) {
    child->setParentLevel(sharedAs<NQBusinessComponentLevel>());
    _childLevels.push_back(child);
}

void NQBusinessComponentLevel::addAttribute(std::shared_ptr<NQBusinessComponentAttribute> attribute) {
    _attributes.push_back(std::move(attribute));
}

void NQBusinessComponentLevel::addDescriptionAttribute(
    std::shared_ptr<NQBusinessComponentAttribute> attribute) {
    // The pointer is copied here and moved on the next line; in the opposite order the description
    // attribute would be null. Adding it to the list too keeps the rule that a description
    // attribute is one of the level's attributes.
    _descriptionAttribute = attribute;
    _attributes.push_back(std::move(attribute));
}

const NQBusinessComponentLevel::AttributesByName& NQBusinessComponentLevel::attributesByName() const {
    static const AttributesByName none;
    // An empty level answers with the shared empty table without using up the one-time build, so
    // attributes can still be added after such a call.
    if (_attributes.empty()) {
        return none;
    }
    // Several threads may ask at once: one builds the table and the others wait for it. Of
    // attributes with the same name the last one wins. The table is not built again later.
    std::call_once(_attributesByNameBuilt, [this] {
        for (const auto& attribute : _attributes) {
            _attributesByName.insert_or_assign(attribute->name(), attribute);
        }
    });
    return _attributesByName;
}

// The level itself is not in the result. With children A and B, where A has A1, A1 has X and B has
// B1, the result is A, B, A1, X, B1: siblings stay together, and A's whole subtree is expanded
// before B's.
NQBusinessComponentLevel::Levels NQBusinessComponentLevel::allChildLevels() const {
    // Each level appends its children when it is reached; levels are reached
    // depth first, in order.
    Levels levels;
    std::vector<const NQBusinessComponentLevel*> toReach{this};
    while (!toReach.empty()) {
        const NQBusinessComponentLevel* level = toReach.back();
        toReach.pop_back();
        levels.insert(levels.end(), level->_childLevels.begin(), level->_childLevels.end());
        // The stack gives back the last level pushed, so the children go on in reverse to be
        // reached in their own order.
        for (const auto& child : std::views::reverse(level->_childLevels)) {
            toReach.push_back(child.get());
        }
    }
    return levels;
}

// Walks the tree in the same order as allChildLevels(), but the result begins with the relations
// of this level itself, not only those of the levels below.
NQBusinessComponentLevel::Relations NQBusinessComponentLevel::allChildLevelsRelations() const {
    Relations relations;
    std::vector<const NQBusinessComponentLevel*> toReach{this};
    while (!toReach.empty()) {
        const NQBusinessComponentLevel* level = toReach.back();
        toReach.pop_back();
        relations.insert(relations.end(), level->_levelRelations.begin(), level->_levelRelations.end());
        for (const auto& child : std::views::reverse(level->_childLevels)) {
            toReach.push_back(child.get());
        }
    }
    return relations;
}

std::shared_ptr<NQBusinessComponentChildLevel>
NQBusinessComponentLevel::childLevelWithLevelName(std::string_view levelName) const {
    // Looks at direct children only and compares exactly, including letter case; the first match
    // wins.
    auto found = std::ranges::find_if(_childLevels,
                                      [&](const auto& child) { return child->levelName() == levelName; });
    return found == _childLevels.end() ? nullptr : *found;
}

// The key attributes keep the order they have in the level; without any the result is empty.
NQBusinessComponentLevel::Attributes NQBusinessComponentLevel::primaryKey() const {
    Attributes key;
    std::ranges::copy_if(_attributes, std::back_inserter(key),
                         [](const auto& attribute) { return attribute->isKey(); });
    return key;
}

std::shared_ptr<NQEntityDataFieldDescriptor>
NQBusinessComponentLevel::entityDataFieldDescriptorForName(std::string_view name) const {
    const AttributesByName& attributes = attributesByName();
    auto found = attributes.find(std::string(name));
    return found == attributes.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQBusinessComponentLevel::entityDataFieldDescriptors() const {
    return {_attributes.begin(), _attributes.end()};
}

std::shared_ptr<NQParameterDescriptor>
NQBusinessComponentLevel::parameterDescriptorForFieldName(std::string_view name) const {
    // Uses the same table as the field lookup: a level attribute is both a field and a parameter,
    // so both methods return the same object under different interfaces.
    const AttributesByName& attributes = attributesByName();
    auto found = attributes.find(std::string(name));
    return found == attributes.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
NQBusinessComponentLevel::entityDataKeyFieldsDescriptors() const {
    Attributes key = primaryKey();
    return {key.begin(), key.end()};
}

std::shared_ptr<NQEntityDataKeyDescriptor> NQBusinessComponentLevel::parentEntityDataKeyDescriptor() const {
    // A level serves as a key descriptor itself, so the parent's key is simply the parent level.
    return parentLevel();
}

std::string NQBusinessComponentLevel::description() const {
    return "<" + NQDescriptionElement::description() + "\n\tlevelName: " + _levelName +
           "\n\tattributes: " + objectsDescription(_attributes) +
           "\n\tchildLevels: " + objectsDescription(_childLevels) +
           "\n\tlevelRelations: " + objectsDescription(_levelRelations) + ">";
}

void NQBusinessComponentLevel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQDescriptionElement::encodeWithCoder(coder);
    coder.encodeString(_levelName, levelNameKey);
    // Empty lists are not written at all; decodeOptionalArray() turns the missing key back into an
    // empty list. The two have to stay in step.
    if (!_attributes.empty()) {
        coder.encodeObjectArray(_attributes, attributesKey);
    }
    if (!_childLevels.empty()) {
        coder.encodeObjectArray(_childLevels, childLevelsKey);
    }
    if (!_levelRelations.empty()) {
        coder.encodeObjectArray(_levelRelations, levelRelationsKey);
    }
    // The attribute is already written as part of the attribute list, so this entry only has to
    // refer to it.
    coder.encodeConditionalObject(_descriptionAttribute, descriptionAttributeKey);
}

bool NQBusinessComponentLevel::initWithCoder(NQKeyedUnarchiver& coder) {
    auto levelName = coder.decodeString(levelNameKey);
    // Both the level name and the name are required, though the latter is optional in the base
    // class.
    if (!levelName || !NQDescriptionElement::initWithCoder(coder) || !name()) {
        return false;
    }
    auto attributes = decodeOptionalArray<NQBusinessComponentAttribute>(coder, attributesKey);
    auto childLevels = decodeOptionalArray<NQBusinessComponentChildLevel>(coder, childLevelsKey);
    auto relations = decodeOptionalArray<NQBusinessComponentRelation>(coder, levelRelationsKey);
    // A list that is present but cannot be decoded rejects the level. All three are checked before
    // the first one is stored, so the lists are never replaced only in part.
    if (!attributes || !childLevels || !relations) {
        return false;
    }
    _levelName = std::move(*levelName);
    _attributes = std::move(*attributes);
    _childLevels = std::move(*childLevels);
    _levelRelations = std::move(*relations);
    // Only an attribute of the level can be its description attribute.
    auto descriptionAttribute =
        coder.decodeObjectOfClass<NQBusinessComponentAttribute>(descriptionAttributeKey);
    // Compares pointers, not contents, so it relies on the unarchiver giving the same object for
    // both references. A missing or foreign attribute is dropped without failing the decoding.
    if (std::ranges::find(_attributes, descriptionAttribute) != _attributes.end()) {
        _descriptionAttribute = std::move(descriptionAttribute);
    }
    // Has to come after the lists are stored, because it goes through the members to set the back
    // links.
    adoptChildrenAndRelations();
    return true;
}
