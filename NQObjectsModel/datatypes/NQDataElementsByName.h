#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class NQEntityDataFieldDescriptor;

// The data elements of a panel or section by name (an attribute or variable
// name, exactly as written): what the readers of its parameters, rules,
// actions, expressions and layouts resolve field names against.
using NQDataElementsByName = std::map<std::string, std::shared_ptr<NQEntityDataFieldDescriptor>, std::less<>>;
