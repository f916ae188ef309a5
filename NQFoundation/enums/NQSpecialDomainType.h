#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The special meaning the platform gives a domain by its name.
enum class NQSpecialDomainType : uint8_t {
    Email = 0,
    Phone = 1,
    Url = 2,
    Address = 3,
    GeoLocation = 4,
    Html = 5,
    Component = 6,
    None = 255, // the plain code of "no special domain"
};

// The special domain of a domain named "Email", "Phone", "Url", "Address",
// "GeoLocation", "Html" or "Component" (whole name, without regard to case);
// none for any other name.
std::optional<NQSpecialDomainType> NQSpecialDomainTypeFromDomainName(std::string_view domainName);
