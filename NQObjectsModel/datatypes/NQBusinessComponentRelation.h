#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQBusinessComponentLevel;
class NQBusinessComponentModel;

// One many-to-one reference from a level of a business component to another
// business component: the foreign-key attributes that point at it and the
// attributes inferred through it. The level that holds it is held weakly.
class NQBusinessComponentRelation : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQBusinessComponentRelation)

    // The empty object that an archive fills.
    NQBusinessComponentRelation() = default;
    // An empty inferred list is stored as none.
    NQBusinessComponentRelation(std::string relationName, std::string relatedBusinessComponent,
                                std::string relatedBCLevelName,
                                std::vector<std::string> foreingKeyAttributesNames,
                                std::vector<std::string> inferredAttributesNames);

    const std::string& relatedBusinessComponentName() const { return _relatedBusinessComponentName; }
    // The level name, in this business component, that the relation belongs to.
    const std::string& relatedBCLevelName() const { return _relatedBCLevelName; }
    const std::vector<std::string>& foreingKeyAttributesNames() const { return _foreingKeyAttributesNames; }
    // Empty when there are none.
    const std::vector<std::string>& inferredAttributesNames() const { return _inferredAttributesNames; }
    // The foreign-key names, then the inferred names.
    std::vector<std::string> foreignKeyAndInferredAttributeNames() const;

    std::shared_ptr<NQBusinessComponentLevel> businessComponentLevel() const {
        return _businessComponentLevel.lock();
    }
    void setBusinessComponentLevel(const std::shared_ptr<NQBusinessComponentLevel>& level);
    // The business component of the level that holds the relation.
    std::shared_ptr<NQBusinessComponentModel> businessComponent() const;

    // The name of the description attribute of the related business
    // component's root level, in the current model; none when the component
    // is not there or its root has no description attribute.
    std::optional<std::string> inferredDescriptionAttributeName() const;

    // The order in which a level lists its relations: a relation whose
    // foreign key is contained in another's comes before it; other relations
    // follow the order of their foreign-key names compared from the last
    // (greatest) name down, the first difference deciding. Relations with the
    // same names are equivalent. A strict weak ordering.
    static bool foreignKeyOrderPrecedes(const NQBusinessComponentRelation& a,
                                        const NQBusinessComponentRelation& b);

    std::string description() const override;

    // The base's fields, "relBC.nq", "relBCLevel.nq", "fkAttributes.nq"
    // (required, as is the name), "infAttributes.nq" and the level as a
    // conditional "bcLevel.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _relatedBusinessComponentName;
    std::string _relatedBCLevelName;
    std::vector<std::string> _foreingKeyAttributesNames;
    std::vector<std::string> _inferredAttributesNames;
    std::weak_ptr<NQBusinessComponentLevel> _businessComponentLevel;
};
