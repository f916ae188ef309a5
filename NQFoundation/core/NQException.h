#pragma once

#include <stdexcept>
#include <string>

// Raised only where the interface raises: an operation a subclass must
// override, a required service that is missing, an invalid argument.
class NQException : public std::runtime_error {
public:
    NQException(std::string name, const std::string& reason) : std::runtime_error(reason), _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    static NQException invalidArgument(const std::string& reason) {
        return NQException("NSInvalidArgumentException", reason);
    }
    // "<function> must be overridden in a subclass."
    static NQException mustOverride(const std::string& function) {
        return invalidArgument(function + " must be overridden in a subclass.");
    }

private:
    std::string _name;
};
