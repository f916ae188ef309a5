/*
 * Looks up a domain name in a table of special domains; None has no entry there, so an ordinary
 * name gives an empty optional, not NQSpecialDomainType::None.
 */
#include "NQFoundation/enums/NQSpecialDomainType.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQSpecialDomainType> names[] = {
    {"Email", NQSpecialDomainType::Email},
    {"Phone", NQSpecialDomainType::Phone},
    {"Url", NQSpecialDomainType::Url},
    {"Address", NQSpecialDomainType::Address},
    {"GeoLocation", NQSpecialDomainType::GeoLocation},
    {"Html", NQSpecialDomainType::Html},
    {"Component", NQSpecialDomainType::Component},
};

} // namespace

std::optional<NQSpecialDomainType> NQSpecialDomainTypeFromDomainName(std::string_view domainName) {
    return NQEnumValueForName(names, domainName);
}
