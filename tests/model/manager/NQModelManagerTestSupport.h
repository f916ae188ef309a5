#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nqtest {

// What an application model for a test holds: a menu entry point with the
// properties given, settings naming a style object or none, themes and resources.
struct ApplicationModelSpec {
    std::string entryPointName = "Home";
    NQValue entryPointProperties;
    std::optional<std::string> settingsStyleObjectName;
    std::vector<std::shared_ptr<NQTheme>> themes;
    std::optional<std::string> serverBaseUrl = "https://apps.example.com/FieldNotes/";
    uint32_t version = 3;
    // None: resources without languages.
    std::shared_ptr<NQResources> resources;
};

inline std::shared_ptr<NQApplicationModel> makeApplicationModel(const ApplicationModelSpec& spec = {}) {
    NQKBObjectsModel::ObjectModelsById objects;
    if (!spec.themes.empty()) {
        NQKBObjectsModel::Table<NQObject> themes;
        for (const auto& theme : spec.themes) {
            themes.emplace(NQString::lowercase(*theme->name()), theme);
        }
        objects.emplace(std::string(NQObjectTypeIdentifierTheme), std::move(themes));
    }
    auto settings = std::make_shared<NQApplicationSettings>(
        std::nullopt, spec.settingsStyleObjectName,
        spec.settingsStyleObjectName ? NQObjectType::Theme : NQObjectType::None, std::nullopt, false,
        NQInterfaceOrientation::Any, nullptr, std::vector<std::string>{"Any Platform"}, std::nullopt);
    std::optional<NQURL> url = spec.serverBaseUrl ? NQURL::URLWithString(*spec.serverBaseUrl) : std::nullopt;
    return NQApplicationModel::create(
        url, 15, std::string("2b9f1c3e-7a4d-4c61-9e2f-5d8a0b6c4e17"), spec.version, 2, 1,
        std::make_shared<NQApplicationEntryPoint_Menu>(spec.entryPointName, spec.entryPointProperties),
        objects, spec.resources ? spec.resources : std::make_shared<NQResources>(), settings);
}

} // namespace nqtest
