#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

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

    // The empty instance that an archive fills.
    NQDesignSystemToken() = default;
    NQDesignSystemToken(Values values, std::optional<NQDesignSystemTokenOptions> options)
        : _values(std::move(values)), _options(std::move(options)) {}

    const Values& values() const { return _values; }
    // None and empty both apply under any options.
    const std::optional<NQDesignSystemTokenOptions>& options() const { return _options; }

    // The value of exactly that token name, or none.
    std::shared_ptr<NQDesignSystemTokenValue> valueForTokenName(const std::string& tokenName) const;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Values _values;
    std::optional<NQDesignSystemTokenOptions> _options;
};
