#pragma once

#include "NQObjectsModel/panels/NQLayoutElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQCodingPropertiesObject;
class NQLayoutElementTable;

// A control of the host's that the layout places, with its own tables, as the host reads it.
class NQLayoutElementUserControl : public virtual NQLayoutElement {
public:
    virtual std::optional<std::string> layoutElementUserControlType() const = 0;
    // In order; empty when it has none.
    virtual std::vector<std::shared_ptr<NQLayoutElementTable>>
    layoutElementUserControlContainerTables() const = 0;
    // Never none.
    virtual std::shared_ptr<NQCodingPropertiesObject> layoutElementUserControlCustomProperties() const = 0;
};
