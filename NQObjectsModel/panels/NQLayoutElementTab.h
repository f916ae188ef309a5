#pragma once

#include "NQObjectsModel/actions/NQActionUITypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQLayoutElementTable;

// One page of a tab control, as the host reads it.
class NQLayoutElementTab {
public:
    virtual ~NQLayoutElementTab() = default;

    virtual std::optional<std::string> layoutElementTabControlName() const = 0;
    virtual uint64_t layoutElementTabControlId() const = 0;
    // The caption in the current language, at each call; none without one.
    virtual std::optional<std::string> layoutElementTabCaption() const = 0;
    virtual std::shared_ptr<NQLayoutElementTable> layoutElementTabElement() const = 0;
    virtual std::optional<std::string> layoutElementTabUnselectedClassFullName() const = 0;
    virtual std::optional<std::string> layoutElementTabSelectedClassFullName() const = 0;
    virtual bool layoutElementTabVisible() const = 0;
    virtual bool layoutElementTabEnabled() const = 0;
    // The image, else the unselected one.
    virtual std::optional<std::string> layoutElementTabImageName() const = 0;
    // The unselected image, else the image.
    virtual std::optional<std::string> layoutElementTabUnselectedImageName() const = 0;
    virtual NQActionUIImagePosition layoutElementTabImagePosition() const = 0;
};
