#pragma once

#include "NQObjectsModel/panels/NQLayoutElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQActionParametersDescriptor;

// How a section content shows its section(s).
enum class NQLayoutElementContentDisplayType : uint8_t {
    None = 0,
    Inline = 1,
    Tab = 2,
    Link = 3,
};

// A placeholder that shows one section of the panel (or all of them) inline,
// as a tab or as a link.
class NQLayoutElementContent : public virtual NQLayoutElement {
public:
    // The section's name; none for all sections.
    virtual std::optional<std::string> layoutElementContent() const = 0;
    virtual NQLayoutElementContentDisplayType layoutElementContentDisplay() const = 0;
    // The style class of the section's tab, for tab display only.
    virtual std::optional<std::string> layoutElementContentClassFullName() const = 0;
    virtual bool layoutElementContentShowTitle() const = 0;
    virtual std::shared_ptr<NQActionParametersDescriptor>
    layoutElementContentParametersDescriptor() const = 0;
};
