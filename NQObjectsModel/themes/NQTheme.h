#pragma once

#include "NQObjectsModel/styles/NQStyleKBObject.h"

#include <memory>
#include <optional>
#include <string>

// The theme kind of style object.
class NQTheme : public NQStyleKBObject {
public:
    NQ_OBJECT_CLASS(NQTheme)

    NQTheme(std::string name, std::optional<std::string> darkThemeName);
    // The empty instance that an archive fills.
    NQTheme() = default;

    // The process-wide theme used when the application names none: no name
    // (the empty string), no dark theme. Built once, on first use.
    static std::shared_ptr<NQTheme> defaultTheme();

    // The theme to use when the user interface is dark, or none.
    const std::optional<std::string>& darkThemeName() const { return _darkThemeName; }

    // "darkThemeName.nq": absent or a string.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _darkThemeName;
};
