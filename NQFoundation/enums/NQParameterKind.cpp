/*
 * Reads and prints parameter directions through one table, so each printed word reads back as its
 * own kind, while unknown or empty text becomes InOut.
 */
#include "NQFoundation/enums/NQParameterKind.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

namespace {

constexpr NQEnumName<NQParameterKind> names[] = {
    {"inout", NQParameterKind::InOut},
    {"in", NQParameterKind::In},
    {"out", NQParameterKind::Out},
};

} // namespace

NQParameterKind NQParameterKindFromString(std::string_view text) {
    return NQEnumValueForName(names, text).value_or(NQParameterKind::InOut);
}

std::string NSStringFromNQParameterKind(NQParameterKind kind) { return NQEnumNameForValue(names, kind); }
