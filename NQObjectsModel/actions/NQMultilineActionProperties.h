#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionType.h"

#include <memory>
#include <optional>
#include <string>

class NQValue;

// How an action goes over the lines of a grid: which grid, and which lines,
// told by the subclass (all lines or the selected ones).
class NQMultilineActionProperties : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQMultilineActionProperties)

    virtual NQMultilineActionIterationType iterationType() const = 0;
    const std::optional<std::string>& gridControlName() const { return _gridControlName; }

    // All lines (0) or the selected ones (1) of the grid; none for another code.
    static std::shared_ptr<NQMultilineActionProperties>
    multilineActionPropertiesWithIterationType(uint8_t iterationType,
                                               std::optional<std::string> gridControlName);
    // The properties of a procedure call or a for-each-line loop: none for
    // absent metadata or an action that names no iteration; "Multline action
    // properties invalid metadata." for metadata that is no dictionary.
    static NQResult<std::shared_ptr<NQMultilineActionProperties>>
    multilineActionPropertiesWithMetadata(const NQValue& metadata);

    // What an action with these properties (or none) goes over: all lines of
    // no named grid when it has none.
    static NQMultilineActionIterationType
    iterationTypeOf(const std::shared_ptr<NQMultilineActionProperties>& properties);
    static std::optional<std::string>
    gridControlNameOf(const std::shared_ptr<NQMultilineActionProperties>& properties);

    std::string description() const override;

    // "gridControlName.nq"; the class carries the iteration type.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQMultilineActionProperties() = default;
    explicit NQMultilineActionProperties(std::optional<std::string> gridControlName)
        : _gridControlName(std::move(gridControlName)) {}

private:
    std::optional<std::string> _gridControlName;
};

class NQMultilineActionPropertiesIterationAll : public NQMultilineActionProperties {
public:
    NQ_OBJECT_CLASS(NQMultilineActionPropertiesIterationAll)

    NQMultilineActionPropertiesIterationAll() = default;
    explicit NQMultilineActionPropertiesIterationAll(std::optional<std::string> gridControlName)
        : NQMultilineActionProperties(std::move(gridControlName)) {}

    NQMultilineActionIterationType iterationType() const override {
        return NQMultilineActionIterationType::All;
    }
};

class NQMultilineActionPropertiesIterationSelection : public NQMultilineActionProperties {
public:
    NQ_OBJECT_CLASS(NQMultilineActionPropertiesIterationSelection)

    NQMultilineActionPropertiesIterationSelection() = default;
    explicit NQMultilineActionPropertiesIterationSelection(std::optional<std::string> gridControlName)
        : NQMultilineActionProperties(std::move(gridControlName)) {}

    NQMultilineActionIterationType iterationType() const override {
        return NQMultilineActionIterationType::Selection;
    }
};
