#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/panels/NQLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAlignment.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQLayoutElementWithExpandableBounds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQLayoutElementRow;

enum class NQLayoutElementTableOverflowBehavior : uint8_t {
    PlatformDefault = 0,
    AddScroll = 1,
    ClipContent = 2,
};

// A table as the host reads it: rows of cells, with its size, background,
// scrolling and header-row settings.
class NQLayoutElementTable : public virtual NQLayoutElementContainer,
                             public virtual NQLayoutElementWithAlignment,
                             public virtual NQLayoutElementWithAutoGrow,
                             public NQLayoutElementWithExpandableBounds {
public:
    // Empty when the table has no rows.
    virtual std::vector<std::shared_ptr<NQLayoutElementRow>> layoutElementTableRows() const = 0;
    virtual _nqLayoutDimension layoutElementTableWidth() const = 0;
    virtual _nqLayoutDimension layoutElementTableHeight() const = 0;
    virtual double layoutElementTableFixedWidthSum() const = 0;
    virtual double layoutElementTableFixedHeightSum() const = 0;
    // The name of the background image.
    virtual std::optional<std::string> layoutElementTableBackgourndImage() const = 0;
    // 1 when the metadata sets none.
    virtual double layoutElementTableScrollFactor() const = 0;
    // 0 when the metadata sets none.
    virtual double layoutElementTableZoomFactor() const = 0;
    virtual std::optional<std::string> layoutElementScrollAttachment() const = 0;
    virtual std::optional<std::string> layoutElementTableId() const = 0;
    virtual bool layoutElementTableEnableHeaderRowPattern() const = 0;
    virtual std::optional<std::string> layoutElementTableHeaderRowApplicationBarThemeClassName() const = 0;
    virtual NQLayoutElementTableOverflowBehavior layoutElementTableOverflowBehavior() const = 0;
};
