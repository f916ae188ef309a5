#pragma once

#include "NQFoundation/core/NQValue.h"

#include <map>
#include <optional>
#include <string>

// Design-system token options: option name to option value, names compared exactly.
using NQDesignSystemTokenOptions = std::map<std::string, std::string>;

// Posted by a model (object: the model; user info: the option name under
// NQDesignSystemTokenOptionChangedNameKey) when an option's value in force
// changed. The internal name is posted just before the public one; the
// custom-internal one when a custom option's stored value changed.
extern const std::string NQDesignSystemTokenOptionChangedNotification;
extern const std::string NQDesignSystemTokenOptionChangedInternal;
extern const std::string NQDesignSystemTokenOptionChangedCustomInternal;
extern const std::string NQDesignSystemTokenOptionChangedNameKey;

// The model properties that hold the two option sets.
extern const std::string NQDesignSystemTokenDefaultOptionsPropertyName;
extern const std::string NQDesignSystemTokenCustomOptionsPropertyName;

// A dictionary value whose values are all strings; none for anything else.
std::optional<NQDesignSystemTokenOptions> NQDesignSystemTokenOptionsFromValue(const NQValue& value);
// The options as a dictionary value of strings.
NQValue NQValueFromDesignSystemTokenOptions(const NQDesignSystemTokenOptions& options);
