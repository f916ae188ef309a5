#pragma once

#include "NQFoundation/ui/NQBordersRadius.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorder.h"

#include <memory>
#include <optional>
#include <span>

using NQStyleClassWithBorderWrapper = NQStyleClassWrapper<NQStyleClassWithBorder>;

// The border group: "border_radius" or the four "border_<corner>_radius"
// (aligned to the screen's pixel grid), "border_style" (a keyword code),
// "border_width" (a measure) and "border_color". Lengths that are negative
// are no values: the next source is asked.
class NQStyleClassWithBorderHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithBorderHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The four corner radii. An override answering a boxed NQBordersRadius
    // (NQBoxedValue) for "borderRadius" is the answer. Otherwise each corner
    // takes, from the class and then each of its parents in turn, the class's
    // own common radius or else its corner radius; corners still empty take
    // the default resolver's common radius, or 0.
    static NQBordersRadius bordersRadiusFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver,
                                                       const Overrides& overrides = nullptr);
    // 0 when not set.
    static double borderRadiusFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver, const Overrides& overrides = nullptr);
    // Unset when no source gives a style (a one-byte number).
    static NQBorderStyleType borderStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver);
    static std::optional<NQBorderStyleType> borderStyle(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver,
                                                        const Overrides& overrides = nullptr);
    // 0 when not set.
    static double borderWidthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& resolver, const Overrides& overrides = nullptr);
    static std::optional<NQColor> borderColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver,
                                                            const Overrides& overrides = nullptr);

    // The class and resolver as an NQStyleClassWithBorder (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithBorder>
    styleClassWithBorderFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

protected:
    // The corner rule: with no corner radius the common one stands; with
    // some, the common one is not read; with four equal ones, they become the
    // common radius.
    void combineLoadedValues(std::span<NQValue> loaded) const override;

private:
    NQStyleClassWithBorderHelper() = default;
};
