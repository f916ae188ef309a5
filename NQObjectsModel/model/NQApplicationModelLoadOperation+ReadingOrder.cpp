/*
 * Loads a whole application model from metadata in a fixed order. The first
 * loadModelsFromMetadataBaseUrl finds out what the application lists, from its application
 * document or from "bc_list" and "patterns" in its place; the second puts those lists into the
 * shared read context and starts readInOrder. That reads the entry point, runs every reading
 * place, checks that the entry point is among the objects read, and builds the model from the
 * context's tables. The model is handed to the load context as the last step, so an error or a
 * cancellation before it stores nothing. A return without an error can also mean that the load was
 * cancelled.
 */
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
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <algorithm>
#include <array>

namespace {

// The key of the business-component names among the object names by type.
constexpr std::string_view businessComponentNamesKey = "BC";

// The parts an application document lists, each an element of its "app" array.
enum ApplicationPart : std::size_t { Atts, SDTs, Patterns, BusinessComponentList, Procs, PartCount };
// The keys stand in the order of ApplicationPart and are indexed by it, so a new part has to go
// into the same position in both.
constexpr std::array<std::string_view, PartCount> applicationPartKeys{"atts", "SDTs", "Patterns",
                                                                      "BusinessComponentList", "procs"};

using Parts = std::array<NQValue, PartCount>;

// Fills each part with the first element that has its key; an element fills one part at most.
Parts partsOfApplicationDocument(const NQValue& app) {
    // A part holds the whole element, not the value under its key, so readers index it once more
    // with that key. If two elements both have "atts" and "SDTs", the first fills Atts, and the
    // second, finding Atts taken, fills SDTs. Parts that no element has stay absent.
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
    // The shared empty list lets a reference be returned for an unknown type too. For a known type
    // the reference points into the map and is valid only as long as the map's entry.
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

// What the application document (else "bc_list" and "patterns") lists.
struct ApplicationLists {
    // Elements as found in the document; a part that was not listed is an absent value.
    Parts parts;
    // Has at most one entry, under "BC", and none when the document gave no list.
    NQApplicationModelLoadOperation::NamesByType businessComponentNames;
    NQApplicationModelLoadOperation::NamesByType patternsNamesByType;
};

std::optional<NQError> readBusinessComponentNames(NQReadContext& context, const NQValue& listMetadata,
                                                  ApplicationLists& lists) {
    const NQValue& list = lists.parts[BusinessComponentList]["BusinessComponentList"];
    // No list is not an error and leaves no "BC" entry, whereas an empty array adds one with no
    // names.
    if (!list.isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const NQValue& item : list.items()) {
        // One bad item fails the whole list, unlike the pattern entries below, where an entry that
        // is no dictionary is skipped.
        if (!item.isDictionary()) {
            return context.error(listMetadata, "Error reading Business Components list.");
        }
        std::optional<std::string_view> name = item["n"].asString();
        if (!name || name->empty()) {
            return context.error(item, "Business Components must have a name.");
        }
        names.emplace_back(*name);
    }
    lists.businessComponentNames.emplace(businessComponentNamesKey, std::move(names));
    return std::nullopt;
}

// Pattern names by object type; a pattern without type is a work-with object.
std::optional<NQError> readPatternNames(NQReadContext& context, ApplicationLists& lists) {
    if (lists.parts[Patterns].isAbsent()) {
        return std::nullopt;
    }
    const NQValue entries = NQUtilities::arrayFromObject(lists.parts[Patterns]["Patterns"]);
    for (const NQValue& entry : entries.items()) {
        if (!entry.isDictionary()) {
            continue;
        }
        std::optional<std::string_view> name = entry["Name"].asString();
        if (!name) {
            return context.error(entry, "Name attribute is required.");
        }
        // The default applies only when "Type" is absent: {"Name": "Orders"} is filed as a
        // work-with object, while a "Type" that is present but no string is an error.
        std::string_view type = NQObjectTypeIdentifierWorkWith;
        if (const NQValue& listedType = entry["Type"]; !listedType.isAbsent()) {
            if (!listedType.isString()) {
                return context.error(entry, "Wrong Type.");
            }
            type = listedType.stringView();
        }
        // Names of one type keep the order in which the document lists them, and a name listed
        // twice is kept twice.
        lists.patternsNamesByType[std::string(type)].emplace_back(*name);
    }
    return std::nullopt;
}

NQResult<ApplicationLists> readApplicationLists(NQReadContext& context, std::string_view entryPointName) {
    const std::string lowercaseEntryPointName = NQString::lowercase(entryPointName);
    ApplicationLists lists;
    // An application document that cannot be read gives way to the list documents.
    NQResult<NQValue> document = context.document(lowercaseEntryPointName, ".nqapp", false, false);
    // The application document counts only when it is a dictionary with an "app" array. If it is
    // missing, malformed or of another shape, the list documents are read, and its error is kept
    // for missingListCause.
    const bool parsed = document && document->isDictionary() && (*document)["app"].isArray();
    NQValue listMetadata;
    if (parsed) {
        listMetadata = (*document)["app"];
        lists.parts = partsOfApplicationDocument(listMetadata);
    } else {
        NQResult<NQValue> bcList = context.document("bc_list", std::nullopt, false, false);
        // Must come before the test of bcList: a cancelled read gives an absent value, which would
        // otherwise be reported as a broken list.
        NQ_TRY_VOID(context.checkCancelled());
        if (!bcList || !bcList->isDictionary()) {
            NQValueDictionaryBuilder userInfo;
            userInfo.set(NQLocalizedDescriptionKey, NQValue::string("Error reading Business Components list."));
            return NQFailure(context.located(NQModelLoadOperation::debugErrorInMetadata(
                bcList ? *bcList : NQValue(), NQModelErrorDomain, userInfo.build(),
                missingListCause(document, bcList, entryPointName, lowercaseEntryPointName))));
        }
        // The whole "bc_list" document takes the place of the array element, since its list lies
        // under the same "BusinessComponentList" key. The attribute, SDT and procedure parts stay
        // absent on this path.
        lists.parts[BusinessComponentList] = listMetadata = *bcList;
    }
    NQ_TRY_VOID(readBusinessComponentNames(context, listMetadata, lists));
    if (!parsed) {
        // Read only on the fallback path, because an application document brings its patterns in
        // its own "app" array. A failed read ends the load, but a result that is no dictionary
        // just leaves no pattern names.
        NQValue patterns = NQ_TRY(context.document("patterns", std::nullopt));
        if (patterns.isDictionary()) {
            lists.parts[Patterns] = std::move(patterns);
        }
    }
    NQ_TRY_VOID(readPatternNames(context, lists));
    return lists;
}

} // namespace

// ---- The application document, or the list documents in its place ----

std::optional<NQError>
NQApplicationModelLoadOperation::loadModelsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                               std::optional<uint64_t> version) {
    const std::shared_ptr<NQApplicationEntryPoint> entryPoint =
        modelLoadContext()->applicationToLoad()->appEntryPoint();
    // Without an entry point the name is empty and its check is skipped; loadAppEntryPointFrom
    // reports the missing entry point later.
    const std::string entryPointName = entryPoint ? entryPoint->appEntryPointName() : std::string();
    // Every document of the entry point is named after it.
    if (std::optional<NQError> refused =
            entryPoint ? NQSafePath::checkSegment(entryPointName) : std::nullopt) {
        return refused;
    }
    NQReadContext& context = readContext(base);
    NQResult<ApplicationLists> lists =
        context.finished(readApplicationLists(context, entryPointName));
    if (!lists) {
        return lists.error();
    }
    // Cancellation returns no error, so success here does not tell the caller that a model exists.
    if (context.isCancelled()) {
        return std::nullopt;
    }
    return loadModelsFromMetadataBaseUrl(base, version, lists->businessComponentNames,
                                         lists->patternsNamesByType, lists->parts[Atts], lists->parts[SDTs],
                                         lists->parts[Procs]);
}

// ---- The ordered load ----

std::optional<NQError> NQApplicationModelLoadOperation::loadModelsFromMetadataBaseUrl(
    const NQMetadataBase& base, std::optional<uint64_t> version, const NamesByType& nqObjectsNamesByType,
    const NamesByType& patternsNamesByType, const NQValue& attsMetadata, const NQValue& sdtsMetadata,
    const NQValue& procsMetadata) {
    NQReadContext& context = readContext(base);
    NamesByType listedNames = patternsNamesByType;
    // The component names join the pattern names in one map by type. Should the patterns
    // themselves list a type "BC", the component list replaces those names.
    if (auto names = nqObjectsNamesByType.find(businessComponentNamesKey);
        names != nqObjectsNamesByType.end()) {
        listedNames.insert_or_assign(names->first, names->second);
    }
    // The lists and parts have to be in the context before readInOrder, which takes the listed
    // names from there to find the entry point's document.
    context.setListedNames(std::move(listedNames));
    context.setApplicationPart("atts", attsMetadata);
    context.setApplicationPart("SDTs", sdtsMetadata);
    context.setApplicationPart("procs", procsMetadata);
    return context.finished(readInOrder(context, version));
}

// Every step returns on its first error, and the cancellation checks between steps keep the empty
// results of a cancelled read from being taken for metadata.
std::optional<NQError> NQApplicationModelLoadOperation::readInOrder(NQReadContext& context,
                                                                    std::optional<uint64_t> version) {
    // Comes first because it puts the entry point into the context, and the checks after the
    // reading places use it without a null test.
    NQ_TRY_VOID(loadAppEntryPointFrom(context.base(), context.listedNames()));
    NQ_TRY_VOID(context.checkCancelled());
    // Read ahead from here on: the entry point's document comes again with the objects.
    const ReadingAhead readingAhead(*this, context.base(), NQMetadataReaders::documentsAhead(context));
    // The order of NQReadingPlaces is the order of reading, and the first place that fails ends
    // the load. readingAhead is a named object, so it lasts through this loop and the rest of the
    // function, and its destructor ends the prefetcher on every return.
    for (NQReadingPlace place : NQReadingPlaces) {
        NQ_TRY_VOID(NQMetadataReaders::runPlace(context, place));
    }
    context.endReadingThreads();

    // The entry point must be one of the objects read.
    const std::shared_ptr<NQApplicationEntryPoint>& entryPoint = context.entryPoint();
    // The tables are searched by lowercase name, so an entry point "Home" is looked up as "home".
    const std::string lowercaseEntryPointName = NQString::lowercase(entryPoint->appEntryPointName());
    std::string_view entryPointTable;
    switch (entryPoint->appEntryPointType()) {
    // Panels come here too: loadAppEntryPointFrom makes a work-with entry point for both the ".ww"
    // and the ".panel" document.
    case NQApplicationEntryPointType::WorkWith:
        entryPointTable = NQObjectTypeIdentifierWorkWith;
        break;
    case NQApplicationEntryPointType::Menu:
        entryPointTable = NQObjectTypeIdentifierDashboard;
        break;
    default:
        return debugErrorInMetadata(NQValue(), std::string("Application entry point not found."));
    }
    if (!context.tables().objectForName(entryPointTable, lowercaseEntryPointName)) {
        return debugErrorInMetadata(NQValue(), "Application entry point not found with name '" +
                                                   lowercaseEntryPointName + "'.");
    }

    // Read while the tables are still in the context, so a missing version document fails the load
    // before any model is built.
    const NQEntryPointVersions versions =
        NQ_TRY(loadEntryPointVersionsFromMetadataBaseUrl(context.base(), entryPoint->appEntryPointName()));
    NQ_TRY_VOID(context.checkCancelled());

    // The application model: it takes the tables read, the context is done with them.
    const std::shared_ptr<NQApplication> application = modelLoadContext()->applicationToLoad();
    const std::optional<std::string> uuid = application->appUUID();
    // The model always needs a server URL, so an application without one gets a blank page
    // address.
    const NQURL serverBaseUrl =
        application->appServerBaseUrl().value_or(*NQURL::URLWithString("about:blank"));
    // No version becomes 0, and of a larger number only the low 32 bits are kept.
    const auto modelVersion = static_cast<uint32_t>(version.value_or(0));
    std::shared_ptr<NQApplicationModel> model;
    if (NQApplicationHelper::isMiniAppApplication(application)) {
        const std::optional<std::string> miniAppId = application->appMiniAppId();
        // A mini app needs both its identifier and the application's UUID. If either is missing,
        // or the factory returns null, model stays null and the load fails below.
        if (miniAppId && uuid) {
            model = NQApplicationModel::miniAppWithIdentifier(
                *miniAppId, serverBaseUrl, _serverType, uuid, modelVersion, versions.minorVersion,
                versions.majorVersion, entryPoint, std::move(context.tables()), context.resources(),
                context.settings());
        }
        if (!model) {
            return debugErrorInMetadata(NQValue(), std::string("Invalid mini app application."));
        }
    } else {
        // The tables are moved into the call, so nothing after this may read them from the
        // context; the entry point check had to come earlier for that reason.
        model = NQApplicationModel::create(
            serverBaseUrl, _serverType, uuid, modelVersion, versions.minorVersion, versions.majorVersion,
            entryPoint, std::move(context.tables()), context.resources(), context.settings());
        if (NQApplicationHelper::isEmbeddedApplication(application)) {
            // Sets the lowest bit and leaves the other flags alone, so flags of 4 become 5.
            model->setModelFlags(model->modelFlags() | 1);
        }
    }
    // Validation and the last cancellation check stand before the hand-over, so a refused or
    // cancelled model is dropped with the local pointer.
    NQ_TRY_VOID(model->validateApplicationModelSecurityProperties());
    NQ_TRY_VOID(context.checkCancelled());
    modelLoadContext()->internalSetLoadedApplicationModel(std::move(model));
    return std::nullopt;
}

// ---- The entry point ----

std::optional<NQError>
NQApplicationModelLoadOperation::loadAppEntryPointFrom(const NQMetadataBase& base,
                                                       const NamesByType& patternsNamesByType) {
    // Works from the application's configured entry point and leaves in the context a new one that
    // also carries the properties from the metadata.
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
        // Work-with names are searched before panels, so a name listed as both gets ".ww". Case is
        // ignored: "Home" matches a listed "HOME", and the document asked for is "home" with
        // suffix ".ww". A name in neither list is an error, as its document could not be told.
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

    NQReadContext& context = readContext(base);
    const NQValue document = NQ_TRY(context.finished(context.document(NQString::lowercase(name), suffix)));
    // A cancelled read gives an absent document, which the dictionary test below would report as
    // invalid metadata.
    if (context.isCancelled()) {
        return std::nullopt;
    }
    // A menu document has its content under "Dashboard"; work-with and panel documents both use
    // "instance".
    const NQValue& instance = document[type == NQApplicationEntryPointType::Menu ? "Dashboard" : "instance"];
    if (!instance.isDictionary()) {
        return NQError::defaultNQErrorWithDeveloperDescription("Invalid app entry point metadata type.");
    }
    NQValue properties = NQ_TRY(
        NQApplication::applicationEntryPointPropertiesFromMetadata(instance["instanceProperties"], "@"));
    if (type == NQApplicationEntryPointType::Menu) {
        // The name keeps its original case here; only document names and table lookups use the
        // lowercase form.
        context.setEntryPoint(std::make_shared<NQApplicationEntryPoint_Menu>(name, std::move(properties)));
    } else {
        context.setEntryPoint(
            std::make_shared<NQApplicationEntryPoint_WorkWith>(name, std::move(properties)));
    }
    return std::nullopt;
}

// ---- The entry point's version document ----

NQResult<NQEntryPointVersions>
NQApplicationModelLoadOperation::loadEntryPointVersionsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                                           std::string_view entryPointName) {
    // The suffix is optional but the document is required: for "Home" this tries "home.ios.json",
    // then "home.json", and fails if neither exists.
    const NQValue document =
        NQ_TRY(getMetadataFrom(base, NQString::lowercase(entryPointName), ".ios", true, true));
    NQEntryPointVersions versions;
    // These are default versions, not ones that were read; readInOrder checks for cancellation
    // right after the call, before using them.
    if (isCancelled()) {
        return versions;
    }
    if (!document.isDictionary()) {
        return NQFailure(debugErrorInMetadata(
            document, "Expected metadata for " + std::string(entryPointName) + " to be a JSON object"));
    }
    // Versions are 32-bit; higher bits of a larger number are dropped.
    if (std::optional<uint64_t> minor = NQUtilities::unsignedIntegerNumberFromValue(document["minor"])) {
        // For example, 4294967297 is stored as 1. A number that is missing or cannot be converted
        // leaves the field at its default and is no error.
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
    // Needs an existing _readContext, so it may be called only once a read context has been set
    // up. The context's flags decide what the call means for the settings.
    _readContext->flags().externalObjectCalled(objectName, methodName);
}
