/*
 * Loads and reads three properties of a form: call options composed from seven keys, and two
 * keywords turned into small codes. In a design system a value may be a token reference; for call
 * options, loading keeps the references beside the plain values and reading resolves them. The
 * static getters take a style class, which may be null, and a resolver; the instance getters pass
 * them this object's own style class and default resolver.
 */
#include "NQObjectsModel/themes/NQThemeClassForm.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQCallOptions.h"
#include "NQObjectsModel/actions/NQCallOptionsWithDesignSystemTokenReferences.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

NQ_REGISTER_CODING_CLASS(NQThemeClassForm)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassForm)

namespace {

using Own = NQThemeClassProperties;
using Helper = NQStyleClassHelper;
using TokenReference = NQCallOptionsWithDesignSystemTokenReferences::TokenReference;

// The words of a keyword whose codes run from 0, matched whole and exactly.
template <const std::array<std::string_view, 3>& Words> NQValue codeOfWord(const NQValue& text) {
    // "resize" sits at index 1 of contentSizeChangeWords and so becomes 1; "Resize" matches
    // nothing and gives an empty value.
    const auto word = std::ranges::find(Words, text.stringView());
    return word == Words.end() ? NQValue()
                               : NQValue::unsignedInteger(static_cast<uint64_t>(word - Words.begin()));
}

// Missing or empty text stops here with an empty value and does not reach the token loader.
// Otherwise codeOfWord goes along as the function that turns a word into its code.
template <const std::array<std::string_view, 3>& Words>
NQValue loadWord(const NQValue& value, NQObjectType styleObjectType) {
    const std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    return text ? Helper::loadDesignSystemToken(NQValue::string(*text), styleObjectType, codeOfWord<Words>)
                : NQValue();
}

// The index is the stored code, so this order must match NQFormContentSizeChangeType: with
// "scroll" moved to the front, it would load as 0, which is Default.
constexpr std::array<std::string_view, 3> contentSizeChangeWords = {"nq_default", "resize", "scroll"};
// The same rule ties this order to NQInputViewAppearance: "dark" is third and loads as 2.
constexpr std::array<std::string_view, 3> inputViewAppearanceWords = {"nq_default", "light", "dark"};

// One option of the call options: its text (the raw value for the custom
// sizes) and, in a design system, the token it refers to instead.
struct Option {
    std::optional<std::string> text;
    NQValue raw;
    // Null outside a design system, where the same input counts as plain text.
    TokenReference token;

    Option(const NQValue& value, NQObjectType styleObjectType)
        : text(NQUtilities::nonEmptyStringFromObject(value)), raw(value),
          token(styleObjectType == NQObjectType::DesignSystem ? Helper::parseDesignSystemTokenReference(value)
                                                              : nullptr) {}
    // The text, unless the option refers to a token.
    std::optional<std::string_view> plain() const {
        // The view points into this option's own text, so the option must outlive it.
        return text && !token ? std::optional<std::string_view>(*text) : std::nullopt;
    }
};

// An effect given by a token stays Unset here; its value comes from the token later.
NQCallOptionEffect effectOf(const Option& option) {
    const auto name = option.plain();
    return name ? NQCallOptionEffectFromName(name) : NQCallOptionEffect::Unset;
}

// Zero is used both for a token and as the default for a raw value that gives no dimension.
_nqLayoutDimension dimensionOf(const Option& option) {
    return option.token ? _nqLayoutDimension::zeroPoint()
                        : NQLayoutDimensionFromValueWithDefault(option.raw, _nqLayoutDimension::zeroPoint());
}

// Options with a token reference are kept even when their plain values are
// all unset: their tokens give the values when read.
NQValue loadCallOptions(const NQValue& metadata, NQObjectType styleObjectType) {
    const Option enter(metadata["enter_effect"], styleObjectType);
    const Option close(metadata["close_effect"], styleObjectType);
    const Option type(metadata["call_type"], styleObjectType);
    const Option targetName(metadata["target_name"], styleObjectType);
    const Option targetSize(metadata["target_size"], styleObjectType);
    const Option width(metadata["target_with"], styleObjectType);
    const Option height(metadata["target_height"], styleObjectType);
    const auto targetNameText = targetName.plain();
    // Built from the plain parts alone: when "target_name" refers to a token, the name here is
    // nullopt and only the tokens below carry it.
    const auto values = std::make_shared<NQCallOptions>(
        effectOf(enter), effectOf(close), NQCallOptionTypeFromName(type.plain()),
        targetNameText ? std::optional<std::string>(*targetNameText) : std::nullopt,
        NQCallOptionTargetSizeFromName(targetSize.plain()), dimensionOf(width), dimensionOf(height));
    // Filled by position; a swap would still compile, since all seven values share one type, but
    // would tie a token to the wrong option.
    const NQCallOptionsWithDesignSystemTokenReferences::Tokens tokens{
        enter.token, close.token, type.token, targetName.token, targetSize.token, width.token, height.token};
    if (enter.token || close.token || type.token || targetName.token || targetSize.token || width.token ||
        height.token) {
        return NQValue::object(
            std::make_shared<NQCallOptionsWithDesignSystemTokenReferences>(*values, tokens));
    }
    // With no tokens and nothing set there is no property value at all, rather than an object full
    // of unset fields.
    return values->isEmpty() ? NQValue() : NQValue::object(values);
}

// The loader gets the whole metadata instead of one key's value, because seven keys make up this
// one property.
constexpr NQThemeClassProperties::ComposedRow composedRows[] = {
    {NQStyleClassPropertyNameCallOptions, &loadCallOptions},
};

// Each row uses the same codeOfWord for direct text and for a token's text, so a word gives the
// same code either way.
constexpr NQStylePropertyRow ownRows[] = {
    {NQStyleClassPropertyNameFormContentSizeChange, "content_size_change", &loadWord<contentSizeChangeWords>,
     &NQStyleTokenTextParsedBy<codeOfWord<contentSizeChangeWords>>},
    {NQStyleClassPropertyNameInputViewAppearance, "input_view_appearance",
     &loadWord<inputViewAppearanceWords>, &NQStyleTokenTextParsedBy<codeOfWord<inputViewAppearanceWords>>},
};

} // namespace

const NQThemeClassKind& NQThemeClassForm::themeClassKind() {
    static const NQThemeClassProperties own(ownRows, composedRows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassFormFullName,
                                       .type = NQThemeClassType::None,
                                       .make = &make<NQThemeClassForm>,
                                       .madeFromTopLevelEntry = true,
                                       .ownProperties = &own};
    return kind;
}

std::shared_ptr<NQCallOptions>
NQThemeClassForm::callOptionsFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& resolver) {
    auto options = Helper::callOptionsProperty(NQStyleClassPropertyNameCallOptions, styleClass, resolver);
    const auto withTokens = std::dynamic_pointer_cast<NQCallOptionsWithDesignSystemTokenReferences>(options);
    // Null options leave here too, since casting a null pointer gives null.
    if (!withTokens) {
        return options;
    }
    std::shared_ptr<NQStyleKBObject> styleObject;
    // The model is asked only when there is no class at all; a class without a style object does
    // not fall back to the current one.
    if (styleClass) {
        styleObject = styleClass->styleKBObject();
    } else if (const auto model = NQModel::currentModel()) {
        styleObject = model->currentStyleObject();
    }
    const auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject);
    return designSystem ? withTokens->resolvingTokenReferencesWith(*designSystem) : options;
}

NQFormContentSizeChangeType
NQThemeClassForm::contentSizeChangeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  const Resolver& resolver) {
    // Scroll is an argument of the lookup, not the fallback: when the lookup gives no code,
    // value_or turns that into Default.
    return Helper::codeProperty(NQStyleClassPropertyNameFormContentSizeChange, styleClass, resolver,
                                NQFormContentSizeChangeType::Scroll)
        .value_or(NQFormContentSizeChangeType::Default);
}

NQInputViewAppearance
NQThemeClassForm::inputViewAppearanceFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    return Helper::codeProperty(NQStyleClassPropertyNameInputViewAppearance, styleClass, resolver,
                                NQInputViewAppearance::Dark)
        .value_or(NQInputViewAppearance::Default);
}

std::shared_ptr<NQCallOptions> NQThemeClassForm::callOptions() const {
    auto options = callOptionsFromStyleClass(styleClass(), propertyDefaultResolver());
    // The empty object is made anew on each such call, so changes made to it are not kept.
    return options ? options : std::make_shared<NQCallOptions>();
}
