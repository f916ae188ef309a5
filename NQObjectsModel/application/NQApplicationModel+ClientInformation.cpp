/*
 * Answers what an application model knows about its client: embedded or mini-app, platform name,
 * and the identifier and version of an entry point. The entry point questions come in pairs, one
 * for a given entry point and one that passes the main entry point to it. Missing data gives an
 * empty string, so callers need no test for none.
 */
#include "NQObjectsModel/model/NQApplicationModel.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"

namespace {
// A null entry point and a property without a string both come out as none, which lets the callers
// choose their own fallback.
std::optional<std::string> stringProperty(const NQApplicationModel::EntryPoint& entryPoint, std::string_view key) {
    return entryPoint ? NQUtilities::stringFromObject(entryPoint->valueForAppEntryPointProperty(key)) : std::nullopt;
}
} // namespace

bool NQApplicationModel::isEmbeddedApplication() const { return (_modelFlags & embeddedApplicationModelFlag) != 0; }

bool NQApplicationModel::isMiniAppApplication() const {
    // The cast is needed because this method is const while the helper takes a pointer to a
    // non-const application; the helper only asks for the mini-app identifier.
    return NQApplicationHelper::isMiniAppApplication(std::const_pointer_cast<NQApplicationModel>(sharedAs<NQApplicationModel>()));
}

std::string NQApplicationModel::applicationPlatformName() const {
    // The emptiness test must come before front(), which is undefined on an empty list.
    if (!_settings || _settings->validPlatformNames().empty()) {
        return {};
    }
    return _settings->validPlatformNames().front();
}

std::string NQApplicationModel::applicationEntryPointIdentifier(const EntryPoint& entryPoint) {
    return stringProperty(entryPoint, NQAppEntryPointProperty::appId).value_or("");
}

std::string NQApplicationModel::applicationEntryPointIdentifier() const {
    return applicationEntryPointIdentifier(_mainEntryPoint);
}

std::string NQApplicationModel::applicationEntryPointVersionCode(const EntryPoint& entryPoint) {
    return stringProperty(entryPoint, NQAppEntryPointProperty::appVersionCode).value_or("");
}

std::string NQApplicationModel::applicationEntryPointVersionCode() const {
    return applicationEntryPointVersionCode(_mainEntryPoint);
}

std::string NQApplicationModel::applicationEntryPointVersionName(const EntryPoint& entryPoint) {
    // The version code stands in only when there is no name: without a name, code "42" gives "42",
    // and without either the result is empty.
    if (auto name = stringProperty(entryPoint, NQAppEntryPointProperty::appVersionName)) {
        return *name;
    }
    return applicationEntryPointVersionCode(entryPoint);
}

std::string NQApplicationModel::applicationEntryPointVersionName() const {
    return applicationEntryPointVersionName(_mainEntryPoint);
}
