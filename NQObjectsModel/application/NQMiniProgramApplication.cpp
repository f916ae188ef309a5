/*
 * Presents a mini-program id as an application descriptor with one entry point. What it answers
 * depends on a dynamic cast of the id: a mini-app answers from its record, while for another
 * mini-program the UUID falls back on the id's hash and there is no version.
 */
#include "NQObjectsModel/application/NQMiniProgramApplication.h"

#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQMiniAppProgramId.h"

namespace {
std::shared_ptr<NQApplicationEntryPoint> entryPointOf(const NQMiniProgramId& miniProgramId) {
    if (miniProgramId.entryPointType() == NQApplicationEntryPointType::Menu) {
        return std::make_shared<NQApplicationEntryPoint_Menu>(miniProgramId.entryPointName(), NQValue());
    }
    // A type other than Menu becomes a WorkWith entry point.
    return std::make_shared<NQApplicationEntryPoint_WorkWith>(miniProgramId.entryPointName(), NQValue());
}
} // namespace

std::shared_ptr<NQMiniProgramApplication>
NQMiniProgramApplication::create(std::shared_ptr<const NQMiniProgramId> miniProgramId) {
    // The constructor dereferences the id in its initialiser list, so null has to be stopped here.
    if (!miniProgramId) {
        return nullptr;
    }
    return std::make_shared<NQMiniProgramApplication>(ConstructionKey(), std::move(miniProgramId));
}

NQMiniProgramApplication::NQMiniProgramApplication(ConstructionKey, std::shared_ptr<const NQMiniProgramId> miniProgramId)
    : NQApplicationDescriptor(miniProgramId->servicesURL()), _miniProgramId(std::move(miniProgramId)) {
    // The parameter has been moved from by now, so the entry point is built from the member.
    setEntryPoints({entryPointOf(*_miniProgramId)});
}

std::optional<std::string> NQMiniProgramApplication::appMiniAppId() const {
    if (auto miniApp = std::dynamic_pointer_cast<const NQMiniAppProgramId>(_miniProgramId)) {
        return miniApp->miniAppInfo().id();
    }
    return std::nullopt;
}

std::optional<std::string> NQMiniProgramApplication::appUUID() const {
    if (auto miniAppId = appMiniAppId()) {
        return miniAppId;
    }
    return std::to_string(_miniProgramId->hash());
}

std::optional<uint64_t> NQMiniProgramApplication::appVersion() const {
    auto miniApp = std::dynamic_pointer_cast<const NQMiniAppProgramId>(_miniProgramId);
    // Without this test the cast below would wrap: -1 would become 18446744073709551615.
    if (!miniApp || miniApp->miniAppInfo().version() < 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(miniApp->miniAppInfo().version());
}
