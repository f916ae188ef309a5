#pragma once

#include "NQObjectsModel/styles/NQStyleClass.h"

#include <string>

// A style class of a design system. It is not of a theme-class kind: every
// registered property helper reads its entry, so one class may carry any
// property, and a value may be a token reference ("$name"). Archived as a
// style class.
class NQDesignSystemStyleClass : public NQStyleClass {
public:
    NQ_OBJECT_CLASS(NQDesignSystemStyleClass)

    // The empty instance that an archive fills.
    NQDesignSystemStyleClass() = default;
    explicit NQDesignSystemStyleClass(std::string name) : NQStyleClass(std::move(name)) {}

    // What every registered property helper reads from the entry, in
    // registration order, for a design system.
    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                    const NQValue& metadata) const override;
};
