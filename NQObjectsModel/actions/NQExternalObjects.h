#pragma once

#include "NQFoundation/core/NQRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQActionExternalObjectDescriptor;

// An external object the runtime can call, with the names of its methods.
struct NQExternalObject {
    std::vector<std::string> methods;

    // Method names are compared exactly.
    bool hasMethod(std::string_view method) const;
};

// The external objects that calls of metadata name, by object name (compared
// exactly): the built-in objects the short forms of actions call, which the
// library registers, and the host's own, which it adds the same way. A call
// is resolved only through this registry: a name from metadata never names
// a class or a function of the program.
class NQExternalObjects {
public:
    NQExternalObjects() = delete;

    // The object that assignments, control methods and expression evaluations call.
    static constexpr std::string_view interopObjectName = "Lumaris.QV.Interop";
    static constexpr std::string_view assignExpressionMethod = "AssignExpression";
    static constexpr std::string_view assignPropertyValueMethod = "AssignPropertyValue";
    static constexpr std::string_view assignVariableValueMethod = "AssignVariableValue";
    static constexpr std::string_view executeControlMethodMethod = "ExecuteControlMethod";
    static constexpr std::string_view evaluateVoidExpressionMethod = "EvaluateVoidExpression";
    static constexpr std::string_view assignVariableFromStringMethod = "AssignVariableFromString";
    // The object that changes call options, and its method.
    static constexpr std::string_view dynamicCallObjectName = "Lumaris.Common.DynamicCall";
    static constexpr std::string_view setOptionMethod = "SetOption";

    static NQRegistry<NQExternalObject>& registry();

    // The object the call names, when it is registered with the call's method.
    static std::optional<NQExternalObject> resolve(const NQActionExternalObjectDescriptor& call);
};
