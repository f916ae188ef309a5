#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <cstdint>

// The colour style of scroll indicators.
enum class NQScrollIndicatorsStyle : uint8_t {
    Default = 0,
    Dark = 1,
    Light = 2,
};

// Which scroll indicators are shown.
enum class NQScrollIndicatorsVisibility : uint8_t {
    Default = 0,
    Both = 1,
    Horizontal = 2,
    Vertical = 3,
    None = 4,
};

// When a scrolling container bounces at its edges.
enum class NQScrollBouncingStyle : uint8_t {
    Default = 0,
    WhenContentAllowsScrolling = 1,
    AlwaysHorizontally = 2,
    AlwaysVertically = 3,
    Always = 4,
    Never = 5,
};

// How a scrolling container shows its indicators and bounces, resolved with
// the default resolver; Default when nothing sets a value.
class NQStyleClassWithScroll : public virtual NQStyleClassWithResolver {
public:
    NQScrollIndicatorsStyle scrollIndicatorsStyle() const;
    NQScrollIndicatorsVisibility scrollIndicatorsVisibility() const;
    NQScrollBouncingStyle scrollBouncingStyle() const;
};
