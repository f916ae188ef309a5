#pragma once

#include <memory>
#include <optional>
#include <string_view>

class NQBusinessComponentLevel;
class NQBusinessComponentModel;

// Business components of the current model by name.
class NQBusinessComponentsHelper {
public:
    NQBusinessComponentsHelper() = delete;

    // The current model's business component of that name (any letter case); none for no name.
    static std::shared_ptr<NQBusinessComponentModel>
    businessComponentModelForBusinessComponentWithName(std::optional<std::string_view> name);
    static std::shared_ptr<NQBusinessComponentLevel>
    businessComponentLevelRootForBusinessComponentWithName(std::optional<std::string_view> name);
    // The level of that name, else of that level name, in the named business component.
    static std::shared_ptr<NQBusinessComponentLevel>
    businessComponentLevelWithName(std::string_view levelName,
                                   std::optional<std::string_view> businessComponentName);
};
