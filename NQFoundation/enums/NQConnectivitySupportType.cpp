/*
 * Looks the text up in a constant table; unmatched text gives no value rather than Inherit, so
 * callers can tell the two apart.
 */
#include "NQFoundation/enums/NQConnectivitySupportType.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQConnectivitySupportType> names[] = {
    {"Inherit", NQConnectivitySupportType::Inherit},
    {"Online", NQConnectivitySupportType::Online},
    {"Offline", NQConnectivitySupportType::Offline},
};

} // namespace

std::optional<NQConnectivitySupportType> NQConnectivitySupportTypeFromString(std::string_view text) {
    return NQEnumValueForName(names, text);
}
