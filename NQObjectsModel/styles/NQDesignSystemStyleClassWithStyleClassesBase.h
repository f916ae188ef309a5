#pragma once

#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"

#include <memory>
#include <string>
#include <vector>

// A design-system class made of other design-system classes (the inner
// classes, held strongly, in order), with no values of its own: the classes
// of one name found in imported design systems, or classes applied
// together. Made only by its kinds' factories; redefining it leaves it
// without own values whatever the metadata says, the inner classes
// untouched. Archived, after the style class, under
// "innerStyleClassesCount.nq" and "innerStyleClasses0.nq", ... (conditional
// references: an inner class archived only through it reads back as
// nothing, and the class with it).
class NQDesignSystemStyleClassWithStyleClassesBase : public NQDesignSystemStyleClass {
public:
    NQ_OBJECT_CLASS(NQDesignSystemStyleClassWithStyleClassesBase)

    using StyleClasses = std::vector<std::shared_ptr<NQDesignSystemStyleClass>>;

    const StyleClasses& innerStyleClasses() const { return _innerStyleClasses; }

    // Without own values, whether every inner class is all default.
    bool hasAllPropertiesDefault() const override;
    void replaceDefinitionWithMetadata(const NQValue& metadata) override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // No object without at least one inner class, or when one of them is
    // missing or of another kind.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The empty instance that an archive fills.
    NQDesignSystemStyleClassWithStyleClassesBase() = default;
    NQDesignSystemStyleClassWithStyleClassesBase(std::string name, StyleClasses innerStyleClasses)
        : NQDesignSystemStyleClass(std::move(name)), _innerStyleClasses(std::move(innerStyleClasses)) {}

    // The own values, else any inner class, hold a token reference.
    bool computeHasTokenReference() const override;

private:
    StyleClasses _innerStyleClasses;
};
