#include "NQObjectsModel/styles/NQStyleClassWithScrollHelper.h"

#include "NQFoundation/utilities/NQUtilities.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

using Helper = NQStyleClassWithScrollHelper;

// The keywords of a kind, each at the index of its code.
template <std::size_t N> using Keywords = std::array<std::string_view, N>;

constexpr Keywords<3> indicatorsStyles{"default", "dark", "light"};
constexpr Keywords<5> indicatorsVisibilities{"default", "both", "horizontal", "vertical", "none"};
constexpr Keywords<6> bouncingStyles{
    "default", "when_content_allows_scrolling", "always_horizontally", "always_vertically", "always",
    "never"};

// The code of a keyword, matched exactly; absent for any other text.
template <const auto& keywords> NQValue codeOfText(std::string_view text) {
    for (std::size_t code = 0; code < keywords.size(); ++code) {
        if (keywords[code] == text) {
            return NQValue::unsignedInteger(code);
        }
    }
    return {};
}

template <const auto& keywords> NQValue loadKeyword(const NQValue& value, NQObjectType styleObjectType) {
    const std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    if (!text) {
        return {};
    }
    return Helper::loadDesignSystemToken(NQValue::string(*text), styleObjectType, [](const NQValue& keyword) {
        return codeOfText<keywords>(keyword.stringView());
    });
}

constexpr NQStylePropertyRow scrollRows[] = {
    {NQStyleClassPropertyNameScrollIndicatorsStyle, "QVScrollIndicatorsStyle", &loadKeyword<indicatorsStyles>,
     &codeOfText<indicatorsStyles>},
    {NQStyleClassPropertyNameScrollIndicatorsVisibility, "QVScrollIndicatorsVisibility",
     &loadKeyword<indicatorsVisibilities>, &codeOfText<indicatorsVisibilities>},
    {NQStyleClassPropertyNameScrollBouncingStyle, "QVScrollBouncing", &loadKeyword<bouncingStyles>,
     &codeOfText<bouncingStyles>},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithScrollHelper)

const NQStyleClassWithScrollHelper& NQStyleClassWithScrollHelper::shared() {
    static const NQStyleClassWithScrollHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithScrollHelper::rows() const {
    return scrollRows;
}

NQScrollIndicatorsStyle NQStyleClassWithScrollHelper::scrollIndicatorsStyleFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return codeProperty(NQStyleClassPropertyNameScrollIndicatorsStyle, styleClass, resolver,
                        NQScrollIndicatorsStyle::Light)
        .value_or(NQScrollIndicatorsStyle::Default);
}

NQScrollIndicatorsVisibility NQStyleClassWithScrollHelper::scrollIndicatorsVisibilityFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return codeProperty(NQStyleClassPropertyNameScrollIndicatorsVisibility, styleClass, resolver,
                        NQScrollIndicatorsVisibility::None)
        .value_or(NQScrollIndicatorsVisibility::Default);
}

NQScrollBouncingStyle NQStyleClassWithScrollHelper::scrollBouncingStyleFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return codeProperty(NQStyleClassPropertyNameScrollBouncingStyle, styleClass, resolver,
                        NQScrollBouncingStyle::Never)
        .value_or(NQScrollBouncingStyle::Default);
}

std::shared_ptr<NQStyleClassWithScroll>
NQStyleClassWithScrollHelper::styleClassWithScrollFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithScroll, NQStyleClassWithScrollWrapper>(styleClass,
                                                                                          resolver);
}
