#pragma once

#include "NQObjectsModel/application/NQApplicationDescriptor.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// The embedded application (server address and main entry point from the
// bundle and the user's settings, NQApplication::embeddedApplication) and the
// empty application run when there is nothing else. Its UUID is the embedded
// placeholder and its version has all bits set, which the load takes as "no
// version" and, for the embedded application, "read everything from the bundle".
class NQDefaultApplication : public NQApplicationDescriptor {
public:
    NQ_OBJECT_CLASS(NQDefaultApplication)

    static constexpr std::string_view placeholderUUID = "12345678-1234-1234-1234-123456789012";
    static constexpr uint64_t allBitsVersion = std::numeric_limits<uint64_t>::max();

    using NQApplicationDescriptor::NQApplicationDescriptor;

    std::optional<std::string> appUUID() const override { return std::string(placeholderUUID); }
    std::optional<uint64_t> appVersion() const override { return allBitsVersion; }
};
