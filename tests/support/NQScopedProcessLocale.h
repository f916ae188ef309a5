#pragma once

#include <clocale>
#include <initializer_list>
#include <locale>
#include <optional>
#include <string>

// Sets the process's C locale of a category to the first of the names that
// is installed here (when none is, the locale stays as it is); for LC_ALL
// the C++ global locale follows. Both come back at the end of the scope.
class NQScopedProcessLocale {
public:
    NQScopedProcessLocale(int category, std::initializer_list<const char*> names)
        : _category(category), _previous(current(category)) {
        for (const char* name : names) {
            if (std::setlocale(category, name)) {
                _installed = name;
                break;
            }
        }
        if (category == LC_ALL && _installed) {
            _previousGlobal = std::locale::global(std::locale(_installed->c_str()));
        }
    }
    ~NQScopedProcessLocale() {
        if (_previousGlobal) {
            std::locale::global(*_previousGlobal);
        }
        std::setlocale(_category, _previous.c_str());
    }
    NQScopedProcessLocale(const NQScopedProcessLocale&) = delete;
    NQScopedProcessLocale& operator=(const NQScopedProcessLocale&) = delete;

    // The name set; none when no name was installed.
    const std::optional<std::string>& installed() const { return _installed; }

private:
    static std::string current(int category) {
        const char* name = std::setlocale(category, nullptr);
        return name ? name : "C";
    }

    int _category;
    std::string _previous;
    std::optional<std::string> _installed;
    std::optional<std::locale> _previousGlobal;
};
