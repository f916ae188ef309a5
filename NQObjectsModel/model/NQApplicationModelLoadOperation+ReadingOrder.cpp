#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <algorithm>
#include <array>

// In a step that answers an error or none: the value of a result, or the
// result's error as the step's answer.
#define NQ_TRY_IN_STEP(expression)                                                                           \
    __extension__({                                                                                          \
        auto _nq_step_result = (expression);                                                                 \
        if (!_nq_step_result) {                                                                              \
            return std::optional<NQError>(std::move(_nq_step_result).error());                               \
        }                                                                                                    \
        std::move(_nq_step_result).value();                                                                  \
    })

namespace {

// The key of the business-component names among the object names by type.
constexpr std::string_view businessComponentNamesKey = "BC";

// The parts an application document lists, each an element of its "app" array.
enum ApplicationPart : std::size_t { Atts, SDTs, Patterns, BusinessComponentList, Procs, PartCount };
constexpr std::array<std::string_view, PartCount> applicationPartKeys{"atts", "SDTs", "Patterns",
                                                                      "BusinessComponentList", "procs"};

using Parts = std::array<NQValue, PartCount>;

// Fills each part with the first element that has its key; an element fills one part at most.
Parts partsOfApplicationDocument(const NQValue& app) {
    Parts parts;
    for (const NQValue& element : app.items()) {
        if (!element.isDictionary()) {
            continue;
        }
        for (std::size_t part = 0; part < PartCount; ++part) {
            if (parts[part].isAbsent() && element.contains(applicationPartKeys[part])) {
                parts[part] = element;
                break;
            }
        }
    }
    return parts;
}

const std::vector<std::string>& namesOfType(const NQApplicationModelLoadOperation::NamesByType& names,
                                            std::string_view type) {
    static const std::vector<std::string> none;
    auto found = names.find(type);
    return found == names.end() ? none : found->second;
}

bool containsIgnoringCase(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::any_of(
        names, [&](const std::string& listed) { return NQString::equalsIgnoringCase(listed, name); });
}

// Why neither the application document nor "bc_list" gave the business-component
// list: the application document's own error, else that of "bc_list", else,
// when both are missing, that the application names an entry point the
// metadata does not have. None when a document was read but is no list.
std::shared_ptr<const NQError> missingListCause(const NQResult<NQValue>& applicationDocument,
                                                const NQResult<NQValue>& bcList,
                                                std::string_view entryPointName,
                                                std::string_view documentName) {
    if (!applicationDocument) {
        return std::make_shared<const NQError>(applicationDocument.error());
    }
    if (!bcList) {
        return std::make_shared<const NQError>(bcList.error());
    }
    if (!applicationDocument->isAbsent() || !bcList->isAbsent()) {
        return nullptr;
    }
    return std::make_shared<const NQError>(NQError::defaultNQErrorWithDeveloperDescription(
        "No application document " + std::string(documentName) + ".nqapp.json for the entry point '" +
        std::string(entryPointName) + "', and no bc_list.json in its place: is '" +
        std::string(entryPointName) + "' the name of the application's entry point?"));
}

} // namespace

// ---- The application document, or the list documents in its place ----

std::optional<NQError>
NQApplicationModelLoadOperation::loadModelsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                               std::optional<uint64_t> version) {
    const std::shared_ptr<NQApplicationEntryPoint> entryPoint =
        modelLoadContext()->applicationToLoad()->appEntryPoint();
    const std::string entryPointName = entryPoint ? entryPoint->appEntryPointName() : std::string();
    // Every document of the entry point is named after it.
    if (std::optional<NQError> refused =
            entryPoint ? NQSafePath::checkSegment(entryPointName) : std::nullopt) {
        return refused;
    }
    const std::string lowercaseEntryPointName = NQString::lowercase(entryPointName);

    Parts parts;
    bool parsed = false;
    NQValue app;
    NQResult<NQValue> document = getMetadataFrom(base, lowercaseEntryPointName, ".nqapp", false, false);
    if (document && document->isDictionary() && !isCancelled() && (*document)["app"].isArray()) {
        parsed = true;
        app = (*document)["app"];
        parts = partsOfApplicationDocument(app);
    }

    // Business-component names.
    NamesByType nqObjectsNamesByType;
    NQValue listMetadata = app;
    if (!parsed) {
        NQResult<NQValue> bcList = getMetadataFrom(base, "bc_list", std::nullopt, false, false);
        if (isCancelled()) {
            return std::nullopt;
        }
        if (!bcList || !bcList->isDictionary()) {
            NQValueDictionaryBuilder userInfo;
            userInfo.set(NQLocalizedDescriptionKey,
                         NQValue::string("Error reading Business Components list."));
            return debugErrorInMetadata(
                bcList ? *bcList : NQValue(), NQModelErrorDomain, userInfo.build(),
                missingListCause(document, bcList, entryPointName, lowercaseEntryPointName));
        }
        parts[BusinessComponentList] = *bcList;
        listMetadata = *bcList;
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    if (const NQValue& list = parts[BusinessComponentList]["BusinessComponentList"]; list.isArray()) {
        std::vector<std::string> names;
        for (const NQValue& item : list.items()) {
            if (!item.isDictionary()) {
                return debugErrorInMetadata(listMetadata, "Error reading Business Components list.");
            }
            std::optional<std::string_view> name = item["n"].asString();
            if (!name || name->empty()) {
                return debugErrorInMetadata(item, "Business Components must have a name.");
            }
            names.emplace_back(*name);
        }
        nqObjectsNamesByType.emplace(businessComponentNamesKey, std::move(names));
    }

    // Pattern names by object type.
    if (isCancelled()) {
        return std::nullopt;
    }
    if (!parsed) {
        NQValue patterns = NQ_TRY_IN_STEP(getMetadataFrom(base, "patterns", std::nullopt));
        if (patterns.isDictionary()) {
            parts[Patterns] = std::move(patterns);
        }
    }
    NamesByType patternsNamesByType;
    if (!parts[Patterns].isAbsent() && !isCancelled()) {
        const NQValue entries = NQUtilities::arrayFromObject(parts[Patterns]["Patterns"]);
        for (const NQValue& entry : entries.items()) {
            if (isCancelled()) {
                break;
            }
            if (!entry.isDictionary()) {
                continue;
            }
            std::optional<std::string_view> name = entry["Name"].asString();
            if (!name) {
                return debugErrorInMetadata(entry, "Name attribute is required.");
            }
            std::string_view type = NQObjectTypeIdentifierWorkWith;
            if (const NQValue& listedType = entry["Type"]; !listedType.isAbsent()) {
                if (!listedType.isString()) {
                    return debugErrorInMetadata(entry, "Wrong Type.");
                }
                type = listedType.stringView();
            }
            auto [names, inserted] = patternsNamesByType.try_emplace(std::string(type));
            names->second.emplace_back(*name);
        }
    }

    if (isCancelled()) {
        return std::nullopt;
    }
    return loadModelsFromMetadataBaseUrl(base, version, nqObjectsNamesByType, patternsNamesByType,
                                         parts[Atts], parts[SDTs], parts[Procs]);
}

// ---- The ordered load ----

// Ends the ordered load with the step's error, or without one when the
// operation was cancelled meanwhile.
#define NQ_LOAD_STEP(step)                                                                                   \
    do {                                                                                                     \
        if (std::optional<NQError> _nq_step_error = (step)) {                                                \
            return _nq_step_error;                                                                           \
        }                                                                                                    \
        if (isCancelled()) {                                                                                 \
            return std::nullopt;                                                                             \
        }                                                                                                    \
    } while (false)

std::optional<NQError> NQApplicationModelLoadOperation::loadModelsFromMetadataBaseUrl(
    const NQMetadataBase& base, std::optional<uint64_t> version, const NamesByType& nqObjectsNamesByType,
    const NamesByType& patternsNamesByType, const NQValue& attsMetadata, const NQValue& sdtsMetadata,
    const NQValue& procsMetadata) {
    const std::shared_ptr<NQApplication> application = modelLoadContext()->applicationToLoad();

    NQ_LOAD_STEP(loadAppEntryPointFrom(base, patternsNamesByType));
    NQ_LOAD_STEP(loadSettingsFrom(base));

    // Data types, procedures and business components.
    NQ_LOAD_STEP(loadDomainsInformationFrom(base));
    NQ_LOAD_STEP(attsMetadata.isAbsent() ? loadAttributesInformationFrom(base)
                                         : loadAttributesInformationFromMetadata(attsMetadata));
    NQ_LOAD_STEP(sdtsMetadata.isAbsent() ? loadSDTInformationFrom(base)
                                         : loadSDTInformationFromMetadata(sdtsMetadata));
    NQ_LOAD_STEP(procsMetadata.isAbsent() ? loadProceduresInformationFrom(base)
                                          : loadProceduresInformationFromMetadata(procsMetadata));
    std::optional<std::vector<std::string>> businessComponentNames;
    if (auto names = nqObjectsNamesByType.find(businessComponentNamesKey);
        names != nqObjectsNamesByType.end()) {
        businessComponentNames = names->second;
    }
    NQ_LOAD_STEP(loadBusinessComponentsForNames(businessComponentNames, base));
    loadSDTInformationFromBCs();
    if (isCancelled()) {
        return std::nullopt;
    }

    // Reads each name that is not yet in the table; the first object of a name wins.
    using ObjectReader = NQResult<std::shared_ptr<NQQVObjectModel>> (NQApplicationModelLoadOperation::*)(
        const NQMetadataBase&, std::string_view);
    auto readObjects = [&](Table<NQQVObjectModel>& table, const std::vector<std::string>& names,
                           ObjectReader read) -> std::optional<NQError> {
        for (const std::string& name : names) {
            std::string key = NQString::lowercase(name);
            if (table.contains(key)) {
                continue;
            }
            NQResult<std::shared_ptr<NQQVObjectModel>> object = (this->*read)(base, name);
            if (!object) {
                return object.error();
            }
            if (isCancelled()) {
                return std::nullopt;
            }
            if (*object) {
                table.emplace(std::move(key), std::move(*object));
            }
        }
        return std::nullopt;
    };

    // Work-with objects, then stand-alone panels, in one table.
    const std::vector<std::string>& workWithNames =
        namesOfType(patternsNamesByType, NQObjectTypeIdentifierWorkWith);
    const std::vector<std::string>& panelNames =
        namesOfType(patternsNamesByType, NQObjectTypeIdentifierPanel);
    std::optional<Table<NQQVObjectModel>> workWithsByName;
    if (!workWithNames.empty() || !panelNames.empty()) {
        workWithsByName.emplace();
        NQ_LOAD_STEP(readObjects(*workWithsByName, workWithNames,
                                 &NQApplicationModelLoadOperation::loadWorkWithFromURL));
        NQ_LOAD_STEP(
            readObjects(*workWithsByName, panelNames, &NQApplicationModelLoadOperation::loadQVPanelFromURL));
    }

    // Dashboards.
    const std::vector<std::string>& dashboardNames =
        namesOfType(patternsNamesByType, NQObjectTypeIdentifierDashboard);
    std::optional<Table<NQQVObjectModel>> dashboardsByName;
    if (!dashboardNames.empty()) {
        dashboardsByName.emplace();
        NQ_LOAD_STEP(readObjects(*dashboardsByName, dashboardNames,
                                 &NQApplicationModelLoadOperation::loadDashboardFromURL));
    }

    // Style objects, in dependency order, and the resources of the ones kept.
    std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>> styleObjects =
        NQ_TRY_IN_STEP(loadStyleObjectsFrom(base));
    if (isCancelled()) {
        return std::nullopt;
    }
    std::vector<std::string> themeLowercaseNamesToLoad;
    if (styleObjects) {
        for (const std::shared_ptr<NQStyleKBObject>& styleObject : *styleObjects) {
            themeLowercaseNamesToLoad.push_back(
                NQString::lowercase(styleObject->name().value_or(std::string())));
        }
    }
    if (themeLowercaseNamesToLoad.empty() && _loadApplicationSetttingsStyleObjectOnly && _settings &&
        _settings->styleObjectName()) {
        themeLowercaseNamesToLoad.push_back(NQString::lowercase(*_settings->styleObjectName()));
    }
    NQ_LOAD_STEP(loadResourcesFrom(base, themeLowercaseNamesToLoad));

    // The entry point must be one of the objects read.
    const std::string lowercaseEntryPointName =
        NQString::lowercase(_loadedAppEntryPoint->appEntryPointName());
    const Table<NQQVObjectModel>* entryPointTable = nullptr;
    switch (_loadedAppEntryPoint->appEntryPointType()) {
    case NQApplicationEntryPointType::WorkWith:
        entryPointTable = workWithsByName ? &*workWithsByName : nullptr;
        break;
    case NQApplicationEntryPointType::Menu:
        entryPointTable = dashboardsByName ? &*dashboardsByName : nullptr;
        break;
    default:
        return debugErrorInMetadata(NQValue(), std::string("Application entry point not found."));
    }
    if (!entryPointTable || !entryPointTable->contains(lowercaseEntryPointName)) {
        return debugErrorInMetadata(NQValue(), "Application entry point not found with name '" +
                                                   lowercaseEntryPointName + "'.");
    }

    const NQEntryPointVersions versions = NQ_TRY_IN_STEP(
        loadEntryPointVersionsFromMetadataBaseUrl(base, _loadedAppEntryPoint->appEntryPointName()));
    if (isCancelled()) {
        return std::nullopt;
    }

    // The knowledge-base objects by object-type identifier.
    NQKBObjectsModel::ObjectModelsById objectModelsById;
    auto add = [&objectModelsById](std::string_view identifier, const auto& table) {
        auto& entry = objectModelsById[std::string(identifier)];
        for (const auto& [name, object] : table) {
            entry.emplace(name, object);
        }
    };
    add(NQObjectTypeIdentifierAttribute, _attributeInfoByName);
    add(NQObjectTypeIdentifierBusinessComponent, _businessComponentsByName);
    add(NQObjectTypeIdentifierDomain, _domainInfoByName);
    add(NQObjectTypeIdentifierProcedure, _proceduresByName);
    add(NQObjectTypeIdentifierStructuredDataType, _sdtInfoByName);
    if (dashboardsByName) {
        add(NQObjectTypeIdentifierDashboard, *dashboardsByName);
    }
    if (workWithsByName) {
        add(NQObjectTypeIdentifierWorkWith, *workWithsByName);
    }
    if (styleObjects) {
        Table<NQTheme> themes;
        Table<NQDesignSystemObject> designSystems;
        for (const std::shared_ptr<NQStyleKBObject>& styleObject : *styleObjects) {
            std::string key = NQString::lowercase(styleObject->name().value_or(std::string()));
            if (auto theme = std::dynamic_pointer_cast<NQTheme>(styleObject)) {
                themes.insert_or_assign(std::move(key), std::move(theme));
            } else if (auto designSystem = std::dynamic_pointer_cast<NQDesignSystemObject>(styleObject)) {
                designSystems.insert_or_assign(std::move(key), std::move(designSystem));
            }
        }
        add(NQObjectTypeIdentifierTheme, themes);
        add(NQObjectTypeIdentifierDesignSystem, designSystems);
    }

    // The application model.
    const std::optional<std::string> uuid = application->appUUID();
    const NQURL serverBaseUrl =
        application->appServerBaseUrl().value_or(*NQURL::URLWithString("about:blank"));
    const auto modelVersion = static_cast<uint32_t>(version.value_or(0));
    std::shared_ptr<NQApplicationModel> model;
    if (NQApplicationHelper::isMiniAppApplication(application)) {
        const std::optional<std::string> miniAppId = application->appMiniAppId();
        if (miniAppId && uuid) {
            model = NQApplicationModel::miniAppWithIdentifier(
                *miniAppId, serverBaseUrl, _serverType, uuid, modelVersion, versions.minorVersion,
                versions.majorVersion, _loadedAppEntryPoint, objectModelsById, _resources, _settings);
        }
        if (!model) {
            return debugErrorInMetadata(NQValue(), std::string("Invalid mini app application."));
        }
    } else {
        model = NQApplicationModel::create(serverBaseUrl, _serverType, uuid, modelVersion,
                                           versions.minorVersion, versions.majorVersion, _loadedAppEntryPoint,
                                           objectModelsById, _resources, _settings);
        if (NQApplicationHelper::isEmbeddedApplication(application)) {
            model->setModelFlags(model->modelFlags() | 1);
        }
    }
    NQ_LOAD_STEP(model->validateApplicationModelSecurityProperties());
    modelLoadContext()->internalSetLoadedApplicationModel(std::move(model));
    return std::nullopt;
}

#undef NQ_LOAD_STEP

// ---- The entry point ----

std::optional<NQError>
NQApplicationModelLoadOperation::loadAppEntryPointFrom(const NQMetadataBase& base,
                                                       const NamesByType& patternsNamesByType) {
    const std::shared_ptr<NQApplicationEntryPoint> entryPoint =
        modelLoadContext()->applicationToLoad()->appEntryPoint();
    if (!entryPoint) {
        return NQError::defaultNQErrorWithDeveloperDescription("Application entry point not found.");
    }
    const NQApplicationEntryPointType type = entryPoint->appEntryPointType();
    const std::string name = entryPoint->appEntryPointName();

    std::string suffix;
    switch (type) {
    case NQApplicationEntryPointType::Menu:
        suffix = ".menu";
        break;
    case NQApplicationEntryPointType::WorkWith:
        if (containsIgnoringCase(namesOfType(patternsNamesByType, NQObjectTypeIdentifierWorkWith), name)) {
            suffix = ".ww";
        } else if (containsIgnoringCase(namesOfType(patternsNamesByType, NQObjectTypeIdentifierPanel),
                                        name)) {
            suffix = ".panel";
        } else {
            return NQError::defaultNQErrorWithDeveloperDescription(
                "App entry point metadata not found for name: '" + name + "'.");
        }
        break;
    default:
        return NQError::defaultNQErrorWithDeveloperDescription("Unknown app entry point type.");
    }

    const NQValue document = NQ_TRY_IN_STEP(getMetadataFrom(base, NQString::lowercase(name), suffix));
    if (isCancelled()) {
        return std::nullopt;
    }
    const NQValue& instance = document[type == NQApplicationEntryPointType::Menu ? "Dashboard" : "instance"];
    if (!instance.isDictionary()) {
        return NQError::defaultNQErrorWithDeveloperDescription("Invalid app entry point metadata type.");
    }
    NQValue properties = NQ_TRY_IN_STEP(
        NQApplication::applicationEntryPointPropertiesFromMetadata(instance["instanceProperties"], "@"));
    if (type == NQApplicationEntryPointType::Menu) {
        _loadedAppEntryPoint = std::make_shared<NQApplicationEntryPoint_Menu>(name, std::move(properties));
    } else {
        _loadedAppEntryPoint =
            std::make_shared<NQApplicationEntryPoint_WorkWith>(name, std::move(properties));
    }
    return std::nullopt;
}

// ---- The entry point's version document ----

NQResult<NQEntryPointVersions>
NQApplicationModelLoadOperation::loadEntryPointVersionsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                                           std::string_view entryPointName) {
    const NQValue document =
        NQ_TRY(getMetadataFrom(base, NQString::lowercase(entryPointName), ".ios", true, true));
    NQEntryPointVersions versions;
    if (isCancelled()) {
        return versions;
    }
    if (!document.isDictionary()) {
        return NQFailure(debugErrorInMetadata(
            document, "Expected metadata for " + std::string(entryPointName) + " to be a JSON object"));
    }
    // Versions are 32-bit; higher bits of a larger number are dropped.
    if (std::optional<uint64_t> minor = NQUtilities::unsignedIntegerNumberFromValue(document["minor"])) {
        versions.minorVersion = static_cast<uint32_t>(*minor);
    }
    if (std::optional<uint64_t> major = NQUtilities::unsignedIntegerNumberFromValue(document["major"])) {
        versions.majorVersion = static_cast<uint32_t>(*major);
    }
    return versions;
}

void NQApplicationModelLoadOperation::
    updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName(std::string_view objectName,
                                                                              std::string_view methodName) {
    if (_loadApplicationSetttingsStyleObjectOnly && methodName == "SetTheme" &&
        objectName == "Lumaris.QV.Actions") {
        _loadApplicationSetttingsStyleObjectOnly = false;
    }
}

#undef NQ_TRY_IN_STEP
