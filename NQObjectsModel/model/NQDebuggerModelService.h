#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQThemeClass;

// A debugger that drives the running application and may supply images and theme classes of its own.
class NQDebuggerModelService {
public:
    virtual ~NQDebuggerModelService() = default;

    virtual bool isActive() const = 0;
    // The debugger's own URL for an image, or none.
    virtual std::optional<std::string> urlForImageName(std::string_view imageName) = 0;
    virtual bool hasOverrideForImageName(std::string_view imageName) = 0;
    virtual void notifyLayoutChanges() = 0;
    // The debugger's theme class of that name under the parent class, or none.
    virtual std::shared_ptr<NQThemeClass>
    themeClassForName(std::string_view name, const std::shared_ptr<NQThemeClass>& parentClass) = 0;
};
