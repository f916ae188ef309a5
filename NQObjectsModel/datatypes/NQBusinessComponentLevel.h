#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataKeyDescriptor.h"
#include "NQObjectsModel/datatypes/NQParametersDescriptor.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQBusinessComponentAttribute;
class NQBusinessComponentChildLevel;
class NQBusinessComponentModel;
class NQBusinessComponentRelation;

// One level of a business component: its attributes (with its key and its
// description attribute), its relations to other business components and
// its child levels. The reader makes a root level or child levels; a level
// owns its attributes, relations and children, and each of those holds the
// level weakly. Attribute names compare exactly inside a level.
class NQBusinessComponentLevel : public NQDescriptionElement,
                                 public NQParametersDescriptor,
                                 public NQEntityDataKeyDescriptor {
public:
    NQ_OBJECT_CLASS(NQBusinessComponentLevel)

    using Attributes = std::vector<std::shared_ptr<NQBusinessComponentAttribute>>;
    using ChildLevels = std::vector<std::shared_ptr<NQBusinessComponentChildLevel>>;
    using Relations = std::vector<std::shared_ptr<NQBusinessComponentRelation>>;
    using Levels = std::vector<std::shared_ptr<NQBusinessComponentLevel>>;
    using AttributesByName = std::unordered_map<std::string, std::shared_ptr<NQBusinessComponentAttribute>>;

    // A level of class L holding the values: the description attribute is the
    // attribute at descAttributeIndex (none for NQNotFound or a position
    // outside the list); the children get the level as parent and the
    // relations get it as their level.
    template <typename L>
    static std::shared_ptr<L> create(std::string name, std::string levelName,
                                     std::optional<std::string> description, Attributes attributes,
                                     ChildLevels childLevels, Relations levelRelations,
                                     std::size_t descAttributeIndex) {
        auto level = std::make_shared<L>(std::move(name), std::move(levelName), std::move(description),
                                         std::move(attributes), std::move(childLevels),
                                         std::move(levelRelations), descAttributeIndex);
        level->adoptChildrenAndRelations();
        return level;
    }

    // The empty object that an archive fills.
    NQBusinessComponentLevel() = default;
    // The values alone, without the links that create() makes.
    NQBusinessComponentLevel(std::string name, std::string levelName, std::optional<std::string> description,
                             Attributes attributes, ChildLevels childLevels, Relations levelRelations,
                             std::size_t descAttributeIndex);

    const std::string& levelName() const { return _levelName; }
    // Each empty when there are none.
    const Attributes& attributes() const { return _attributes; }
    const ChildLevels& childLevels() const { return _childLevels; }
    const Relations& levelRelations() const { return _levelRelations; }
    const std::shared_ptr<NQBusinessComponentAttribute>& descriptionAttribute() const {
        return _descriptionAttribute;
    }

    // The business component of the level's root; none when the tree is in none.
    std::shared_ptr<NQBusinessComponentModel> businessComponent() const;
    // None for a root level.
    virtual std::shared_ptr<NQBusinessComponentLevel> parentLevel() const { return nullptr; }

    // Makes this level the child's parent and appends it.
    void addChildLevel(const std::shared_ptr<NQBusinessComponentChildLevel>& child);
    // For use while a level is built: neither renews an attribute index already built.
    void addAttribute(std::shared_ptr<NQBusinessComponentAttribute> attribute);
    void addDescriptionAttribute(std::shared_ptr<NQBusinessComponentAttribute> attribute);

    // Attribute name (exact case) to attribute, a later one replacing an
    // earlier one of the same name; built once, on first use. Empty without attributes.
    const AttributesByName& attributesByName() const;
    // The descendants: a level's children, in order, then each child's
    // descendants by the same rule. Empty without child levels.
    Levels allChildLevels() const;
    // This level's relations, then those of each child and its descendants, depth first.
    Relations allChildLevelsRelations() const;
    // The first direct child whose level name is the text, exactly.
    std::shared_ptr<NQBusinessComponentChildLevel> childLevelWithLevelName(std::string_view levelName) const;
    // The key attributes, in attribute order.
    Attributes primaryKey() const;

    std::shared_ptr<NQEntityDataFieldDescriptor>
    entityDataFieldDescriptorForName(std::string_view name) const override;
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataFieldDescriptors() const override;
    std::shared_ptr<NQParameterDescriptor>
    parameterDescriptorForFieldName(std::string_view name) const override;
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataKeyFieldsDescriptors() const override;
    std::shared_ptr<NQEntityDataKeyDescriptor> parentEntityDataKeyDescriptor() const override;

    std::string description() const override;

    // The base's fields, "levelName.nq" (required, as is the name),
    // "attributes.nq", "childLevels.nq", "levelRelations.nq" and the
    // description attribute as a conditional "descAtt.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The root level's business component; none for other levels.
    virtual std::shared_ptr<NQBusinessComponentModel> ownBusinessComponent() const { return nullptr; }

private:
    // Gives the children and the relations this level.
    void adoptChildrenAndRelations();

    std::string _levelName;
    Attributes _attributes;
    ChildLevels _childLevels;
    Relations _levelRelations;
    std::shared_ptr<NQBusinessComponentAttribute> _descriptionAttribute;

    mutable std::once_flag _attributesByNameBuilt;
    mutable AttributesByName _attributesByName;
};
