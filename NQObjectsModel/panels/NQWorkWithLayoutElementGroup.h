#pragma once

#include "NQObjectsModel/panels/NQLayoutElementGroup.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"

#include <memory>
#include <optional>
#include <string>

class NQWorkWithLayoutElementTable;

// A group: the table under "table" (a plain table, never one of the host's
// typed tables), framed with the caption "@caption"; it grows with its
// content unless "@AutoGrow" says otherwise.
class NQWorkWithLayoutElementGroup : public NQWorkWithLayoutElement, public virtual NQLayoutElementGroup {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementGroup)

    NQWorkWithLayoutElementGroup() = default;

    // The table first (its error is the group's), then the caption and "@AutoGrow".
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Group; }

    // As the metadata gives it.
    const std::optional<std::string>& caption() const { return _caption; }
    const std::shared_ptr<NQWorkWithLayoutElementTable>& groupElement() const { return _groupElement; }

    std::optional<std::string> layoutElementGroupCaption() const override;
    std::shared_ptr<NQLayoutElementTable> layoutElementGroupElement() const override;
    bool layoutElementAutoGrow() const override { return _autoGrow; }

    // The base's keys, then "caption.nq", "groupElement.nq", "autoGrow.nq";
    // a group without its table refuses the archive.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _caption;
    std::shared_ptr<NQWorkWithLayoutElementTable> _groupElement;
    bool _autoGrow = true;
};
