#pragma once

#include "NQFoundation/fonts/NQFont.h"
#include "NQFoundation/fonts/NQFontDescriptor.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithFont.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

using NQStyleClassWithFontWrapper = NQStyleClassWrapper<NQStyleClassWithFont>;

// The text group: "color", "highlighted_color", "invitemessage_color"
// (colours), "font_size" (a measure), "font_weight", "font_style",
// "font_category" (keywords), "font_family" and "text_decoration" (texts;
// "line-through" strikes the text through).
//
// The font is made from the family, weight, style, category and size: the
// class's own values, completed with the defaults by fixed rules, and sized
// for the category's dynamic type at the size of text the user prefers.
class NQStyleClassWithFontHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithFontHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The font of the resolved values; none when they make none.
    static std::optional<NQFont> fontFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver);
    // The font when the class sets font values of its own; none otherwise.
    static std::optional<NQFont>
    fontWithNonDefaultValuesFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Resolver& resolver);
    // The descriptors of the class's own values and of the resolved ones.
    static std::pair<std::optional<NQFontDescriptor>, std::optional<NQFontDescriptor>>
    fontDescriptorsFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // The descriptor at the size, scaled for the category's text style (when
    // it has one) at the size of text the user prefers.
    static NQFontDescriptor preferredFontForCategory(std::optional<NQFontCategoryType> category, double size,
                                                     const NQFontDescriptor& descriptor);

    static std::optional<NQColor> foreColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver);
    static std::optional<NQColor>
    highlightedForeColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);
    static std::optional<NQColor>
    fontInviteMessageColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);
    // Points; a negative size is none.
    static double fontSizeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver, double unresolvedDefault);
    // The keyword codes: a code of the kind, Unset included, else the
    // unresolved default; the optional forms answer none for Unset too.
    static NQFontWeightType fontWeightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver,
                                                     NQFontWeightType unresolvedDefault);
    static std::optional<NQFontWeightType> fontWeight(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver);
    static NQFontStyleType fontStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver,
                                                   NQFontStyleType unresolvedDefault);
    static std::optional<NQFontStyleType> fontStyle(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver);
    static NQFontCategoryType fontCategoryFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                         const Resolver& resolver,
                                                         NQFontCategoryType unresolvedDefault);
    static std::optional<NQFontCategoryType> fontCategory(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver);
    // Whether the decoration is exactly "line-through"; the unresolved default without one.
    static bool fontStrikeThroughFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                const Resolver& resolver, bool unresolvedDefault);
    // A non-empty family.
    static std::optional<std::string>
    fontFamilyFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithFont (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithFont>
    styleClassWithFontFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithFontHelper() = default;
};
