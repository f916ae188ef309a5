#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One entry of a design system's tokens: token values (token name to value,
// names compared exactly) that apply together under one combination of token
// options, or under any options when it has none. Archived under "values"
// and "options".
class NQDesignSystemToken : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQDesignSystemToken)

    using Value = NQDesignSystemTokenValue;
    using Reference = NQDesignSystemTokenReference;
    using Values = std::map<std::string, std::shared_ptr<NQDesignSystemTokenValue>>;

    // The well-known option name and its values; any other option is as valid.
    struct NQOptionNames {
        static constexpr std::string_view colorScheme = "color-scheme";
        enum class ColorSchemeValue { Light, Dark };
        // "light" or "dark" exactly; none for any other text.
        static std::optional<ColorSchemeValue> colorSchemeValueFromRawValue(std::string_view rawValue);
        static std::string_view rawValue(ColorSchemeValue value);
    };

    // The empty instance that an archive fills.
    NQDesignSystemToken() = default;
    NQDesignSystemToken(Values values, std::optional<NQDesignSystemTokenOptions> options)
        : _values(std::move(values)), _options(std::move(options)) {}

    const Values& values() const { return _values; }
    // None and empty both apply under any options.
    const std::optional<NQDesignSystemTokenOptions>& options() const { return _options; }

    // One entry of a design system's "Tokens": "Values", a dictionary of
    // texts, and optionally "Options", a dictionary of texts; other keys are
    // ignored. An error naming the entry otherwise.
    static NQResult<std::shared_ptr<NQDesignSystemToken>> tokenFromMetadata(const NQValue& entry);

    // Equal: the same token names with the very same value objects (values
    // are equal only to themselves), and options both none or holding the
    // same texts. Equal tokens hash alike, whatever the order of their entries.
    bool isEqual(const NQDesignSystemToken& other) const;
    std::size_t hash() const;

    // The value of exactly that token name, or none.
    std::shared_ptr<NQDesignSystemTokenValue> valueForTokenName(const std::string& tokenName) const;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Values _values;
    std::optional<NQDesignSystemTokenOptions> _options;
};
