/*
 * Builds, without running a load, an application with exactly one entry point, so that a test
 * chooses the server URL, the entry point's kind and the version. The factory returns the base
 * type, so its callers reach the test-only fields through the overrides.
 */
#pragma once

#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A descriptor that may also answer a version and a mini-app identifier.
class NQTestApplication : public NQApplicationDescriptor {
public:
    using NQApplicationDescriptor::NQApplicationDescriptor;

    // Both overrides read the public fields at the time of the call, so a value assigned after
    // construction still counts.
    std::optional<uint64_t> appVersion() const override { return version; }
    std::optional<std::string> appMiniAppId() const override { return miniAppId; }

    std::optional<uint64_t> version;
    std::optional<std::string> miniAppId;
};

// An application of that server (none: no URL) whose one entry point is named and typed so.
inline std::shared_ptr<NQApplication> NQMakeTestApplication(const std::optional<std::string>& serverBaseURL,
                                                            const std::string& entryPointName,
                                                            NQApplicationEntryPointType type,
                                                            std::optional<uint64_t> version = std::nullopt) {
    auto application = std::make_shared<NQTestApplication>(
        serverBaseURL ? NQURL::URLWithString(*serverBaseURL) : std::nullopt);
    std::shared_ptr<NQApplicationEntryPoint> entryPoint;
    // Every type other than Menu becomes a work-with entry point, so a further kind needs its own
    // branch.
    if (type == NQApplicationEntryPointType::Menu) {
        entryPoint = std::make_shared<NQApplicationEntryPoint_Menu>(entryPointName, NQValue());
    } else {
        entryPoint = std::make_shared<NQApplicationEntryPoint_WorkWith>(entryPointName, NQValue());
    }
    application->setEntryPoints({entryPoint});
    application->version = version;
    return application;
}
