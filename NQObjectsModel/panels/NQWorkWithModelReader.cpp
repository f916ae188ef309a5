/*
 * Turns the JSON document of a work-with object or stand-alone panel into a model tree, from
 * levels through list and detail panels to sections. Control goes top down: the registered reader
 * or a load method reaches loadWorkWithFromMetadata, which reads levels, then their panels, then
 * the sections inside a panel. Panels and sections share panelPartsFrom and rulesOf, which resolve
 * names against the data elements collected from that same panel. The read context carries the
 * current path for errors and the data elements in force, both set through scoped objects, so the
 * order and nesting of those locals matter. A failure at a lower step ends the whole read through
 * NQ_TRY.
 */
#include "NQObjectsModel/panels/NQWorkWithModelReader.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"
#include "NQObjectsModel/panels/NQWorkWithDataReader.h"
#include "NQObjectsModel/panels/NQWorkWithDetail.h"
#include "NQObjectsModel/panels/NQWorkWithElementReaders.h"
#include "NQObjectsModel/panels/NQWorkWithLevel.h"
#include "NQObjectsModel/panels/NQWorkWithModel.h"
#include "NQObjectsModel/panels/NQWorkWithPanelPartReaders.h"
#include "NQObjectsModel/panels/NQWorkWithParameters.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "NQObjectsModel/panels/NQWorkWithSection.h"
#include "NQObjectsModel/panels/NQWorkWithSections.h"

#include <tuple>
#include <utility>

namespace {

using Readers = NQWorkWithElementReaders;
using PartReaders = NQWorkWithPanelPartReaders;

// An object member; a value of another kind there is a metadata error.
NQResult<NQValue> objectMember(NQReadContext& context, const NQValue& object, std::string_view key) {
    // An absent member is handed back as absent, not as an error, so callers decide what a missing
    // key means.
    const NQValue& member = object[key];
    if (!member.isAbsent() && !member.isDictionary()) {
        // The key is entered before the error is built, so that the error is made with the path at
        // the member rather than at its parent.
        auto inMember = context.at(key);
        return NQFailure(context.error(member));
    }
    return member;
}

// What a list or detail panel and a section read alike.
struct PanelParts {
    // The variables of the panel's own "variables", which the panel adopts.
    Readers::Variables ownVariables;
    NQWorkWithDataReader::DataProviders data;
    // The context is given a pointer to this map while names are resolved, so the map has to stay
    // in place as long as such a scope is open. panelFields leaves it behind; it does not become
    // part of the panel.
    NQDataElementsByName dataElements;
    std::shared_ptr<NQWorkWithParameters> parameters;
    PartReaders::Events events;
    std::shared_ptr<NQWorkWithLayoutsManager> layoutsManager;
};

// Variables, data providers, data elements, parameters, events and layouts,
// in that order. An absent "data" gives no data providers.
NQResult<PanelParts> panelPartsFrom(NQReadContext& context, const NQValue& panel) {
    PanelParts parts;
    // Stays nullopt when the panel has no "variables"; the data reader and the element collection
    // below both take that case as it is.
    std::optional<Readers::VariablesByName> variablesByName;
    const NQValue variables = NQ_TRY(objectMember(context, panel, "variables"));
    if (!variables.isAbsent()) {
        // Two steps, because the entries sit at "variables" / "variable" in the document. Both end
        // with this block, so "data" is not read under them.
        auto inVariables = context.at("variables");
        auto inVariable = context.at("variable");
        parts.ownVariables = NQ_TRY(Readers::workWithVariablesFromMetadata(context, variables["variable"]));
        Readers::addVariables(variablesByName, parts.ownVariables);
    }
    {
        auto inData = context.at("data");
        parts.data =
            NQ_TRY(NQWorkWithDataReader::workWithDataFromMetadata(context, panel["data"], variablesByName));
    }
    // The map starts from the variables' elements and then takes in those of the data providers,
    // which is why both are read first. With neither, value_or leaves an empty map, so the pointer
    // passed on below still refers to a real one.
    parts.dataElements =
        NQWorkWithDataReader::addNonVariablesDataElementsRecursive(
            variablesByName ? std::optional(Readers::dataElementsByName(*variablesByName)) : std::nullopt,
            parts.data)
            .value_or(NQDataElementsByName());
    // Parameters get the map as an argument, but events and layouts are passed just the context
    // and can reach the elements no other way. The scope ends with this function, so rulesOf has
    // to open its own on the caller's PanelParts.
    auto usingElements = context.usingDataElements(&parts.dataElements);
    if (panel.contains("parameters")) {
        auto inParameters = context.at("parameters");
        parts.parameters = NQ_TRY(
            Readers::workWithParamentersFromMetadata(context, panel["parameters"], &parts.dataElements));
    }
    if (panel.contains("actions")) {
        // User interface descriptors are asked for just when the panel also has a "layout". No
        // path step is entered here, since readEvents receives the panel and the key "actions"
        // itself.
        parts.events = NQ_TRY(PartReaders::readEvents(
            context, panel, "actions",
            {.onlyNonDefaultUIDescriptors = true, .userInterfaceDescriptors = panel.contains("layout")}));
    }
    if (panel.contains("layout")) {
        // Layouts are read against the events found above, so this step must follow the actions.
        // It must also come before panelFields, which moves the actions out of the parts.
        parts.layoutsManager = NQ_TRY(PartReaders::readLayouts(context, panel, "layout", parts.events));
    }
    return parts;
}

// The rules, resolved against the panel's data elements; none when absent or JSON null.
NQResult<std::shared_ptr<NQWorkWithRules>> rulesOf(NQReadContext& context, const NQValue& panel,
                                                   const PanelParts& parts) {
    const NQValue& rules = panel["rules"];
    if (rules.isAbsent() || rules.isNull()) {
        return nullptr;
    }
    // Opened again here because the scope in panelPartsFrom has closed by now, and the map lives
    // at a different place once the parts are in the caller's hands.
    auto usingElements = context.usingDataElements(&parts.dataElements);
    auto inRules = context.at("rules");
    return NQWorkWithRules::workWithRulesFromMetadata(context, rules);
}

// Empties the data, parameters, layouts and actions out of the parts, so call it once per
// PanelParts and last. The own variables and data elements are not touched, which lets
// workWithDetailFromMetadata still go through ownVariables afterwards. The values are positional
// and must keep the order of the members of Fields.
NQWorkWithPanelBase::Fields panelFields(PanelParts& parts, std::optional<std::string> caption,
                                        std::optional<std::string> dataProviderName,
                                        std::shared_ptr<NQWorkWithRules> rules) {
    return {std::move(caption),
            std::move(dataProviderName),
            std::move(parts.data),
            std::move(parts.parameters),
            std::move(parts.layoutsManager),
            std::move(parts.events.actions),
            std::move(rules)};
}

std::optional<std::string> imageName(const NQValue& reference) {
    return NQObjectHelper::parseObjectNameOfType(NQObjectTypeIdentifierImage, reference);
}

// Adapts loadWorkWithFromMetadata to the registry: it swaps the last two arguments and converts
// the result to the base model type. The null given for a master document passes through as a
// success.
NQResult<std::shared_ptr<NQQVObjectModel>> readObject(NQReadContext& context, std::string_view name,
                                                      const NQValue& document) {
    return NQ_TRY(NQWorkWithModelReader::loadWorkWithFromMetadata(context, document, name));
}

} // namespace

// Both kinds share one reader and the work-with type identifier; they differ in their own
// identifier, suffix and description. They are registered as Concurrent, so the functions here
// should go on keeping their state in locals and the context, not in statics.
NQ_REGISTRATION(PanelReader) {
    for (auto [identifier, suffix, description] :
         {std::tuple{NQObjectTypeIdentifierWorkWith, NQWorkWithModelReader::workWithSuffix,
                     "work-with objects"},
          std::tuple{NQObjectTypeIdentifierPanel, NQWorkWithModelReader::panelSuffix, "panels"}}) {
        NQMetadataReaders::objectKinds().add(
            std::string(identifier), NQMetadataReaders::objectKind<NQQVObjectModel>(
                                         std::string(suffix), std::string(NQObjectTypeIdentifierWorkWith),
                                         description, readObject, NQReadConcurrency::Concurrent));
    }
}

NQResult<std::shared_ptr<NQWorkWithModel>>
NQWorkWithModelReader::loadWorkWithFromURL(NQReadContext& context, std::string_view workWithName,
                                           std::string_view suffix) {
    // The lambda captures by reference and passes the name as the caller gave it, so the model
    // carries that name and not one with the suffix added.
    return context.finished(NQMetadataReaders::readingObjectDocument(
        context, workWithName, std::string(suffix),
        [&](const NQValue& document) { return loadWorkWithFromMetadata(context, document, workWithName); }));
}

NQResult<std::shared_ptr<NQWorkWithModel>>
NQWorkWithModelReader::loadQVPanelFromURL(NQReadContext& context, std::string_view qvPanelName) {
    return loadWorkWithFromURL(context, qvPanelName, panelSuffix);
}

NQResult<std::shared_ptr<NQWorkWithModel>>
NQWorkWithModelReader::loadWorkWithFromMetadata(NQReadContext& context, const NQValue& document,
                                                std::string_view workWithName) {
    if (!document.isDictionary()) {
        return NQFailure(context.error(document));
    }
    const NQValue instance = NQ_TRY(objectMember(context, document, "instance"));
    // Stays open to the end of the function, so levels and notifications are both read below
    // "instance".
    auto inInstance = context.at("instance");
    const NQValue instanceProperties = NQ_TRY(objectMember(context, instance, "instanceProperties"));
    // Tested before the levels, so a master document without levels gives null rather than the
    // "has no levels" error. Callers must therefore tell a null success from a failure. A missing
    // "@IsMaster" counts as false.
    if (NQUtilities::boolFromValue(instanceProperties["@IsMaster"], false)) {
        return nullptr;
    }
    NQWorkWithModel::Levels levels;
    {
        auto inLevels = context.at("level");
        levels = NQ_TRY(
            Readers::readEntries<NQWorkWithLevel>(context, instance["level"], [&](const NQValue& level) {
                return workWithLevelFromMetadata(context, level);
            }));
    }
    if (levels.empty()) {
        return NQFailure(
            context.error(instance, "The work with " + std::string(workWithName) + " has no levels"));
    }
    PartReaders::Events notifications;
    if (instance.contains("notifications")) {
        // Notifications belong to the instance and not to one panel, so they are read with no data
        // elements in force.
        auto noDataElements = context.usingDataElements(nullptr);
        notifications = NQ_TRY(PartReaders::readEvents(context, instance, "notifications",
                                                       {.onlyNonDefaultUIDescriptors = true}));
    }
    return NQWorkWithModel::make(std::string(workWithName),
                                 NQUtilities::nonEmptyStringFromObject(instance["@businessComponent"]),
                                 std::move(levels), notifications.actions, instanceProperties);
}

NQResult<std::shared_ptr<NQWorkWithLevel>>
NQWorkWithModelReader::workWithLevelFromMetadata(NQReadContext& context, const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected WorkWith Level's metadata to be a JSON object."));
    }
    // The name is required, while "@description" below may be missing.
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(metadata["@name"]);
    if (!name) {
        return NQFailure(context.error(metadata, "Invalid WorkWith Level's name in metadata."));
    }
    // Slot 0 is the list panel and slot 1 the detail panel; a slot stays null when the level lacks
    // that key.
    std::shared_ptr<NQWorkWithDetail> panels[2];
    for (std::size_t index = 0; std::string_view key : {"list", "detail"}) {
        if (metadata.contains(key)) {
            auto inPanel = context.at(key);
            panels[index] = NQ_TRY(workWithDetailFromMetadata(context, metadata[key]));
        }
        // Advances even when the key is missing, to keep slots and keys in step. For a level with
        // just "detail", index goes from 0 to 1 without a read and the panel lands in panels[1];
        // inside the if it would end up as the list.
        ++index;
    }
    return NQWorkWithLevel::make(std::move(*name),
                                 NQUtilities::nonEmptyStringFromObject(metadata["@description"]),
                                 std::move(panels[0]), std::move(panels[1]));
}

NQResult<std::shared_ptr<NQWorkWithDetail>>
NQWorkWithModelReader::workWithDetailFromMetadata(NQReadContext& context, const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected WorkWith Detail's metadata to be a JSON object."));
    }
    PanelParts parts = NQ_TRY(panelPartsFrom(context, metadata));
    std::shared_ptr<NQWorkWithSections> sections;
    // An absent or null "sections" leaves the pointer null, which differs from an object without
    // "section", for which the detail gets an empty NQWorkWithSections.
    if (const NQValue& sectionsMetadata = metadata["sections"];
        !sectionsMetadata.isAbsent() && !sectionsMetadata.isNull()) {
        auto inSections = context.at("sections");
        // The scope for this panel's data elements has closed, so the sections do not see them
        // through the context. A section collects its own in panelPartsFrom.
        sections = NQ_TRY(workWithSectionsFromMetadata(context, sectionsMetadata));
    }
    std::optional<std::string> caption = NQUtilities::nonEmptyStringFromObject(metadata["@caption"]);
    std::shared_ptr<NQWorkWithRules> rules = NQ_TRY(rulesOf(context, metadata, parts));
    auto detail = NQWorkWithDetail::make(
        panelFields(parts, std::move(caption),
                    NQUtilities::nonEmptyStringFromObject(metadata["@DataProvider"]), std::move(rules)),
        std::move(sections));
    // Done after make because the variables need the finished detail as their parent.
    for (const auto& variable : parts.ownVariables) {
        variable->assignParentModelObject(detail);
    }
    return detail;
}

NQResult<std::shared_ptr<NQWorkWithSections>>
NQWorkWithModelReader::workWithSectionsFromMetadata(NQReadContext& context, const NQValue& metadata) {
    // Three outcomes are kept apart: absent metadata gives null, an object without "section" gives
    // an empty set of sections, and a "section" that yields no entries is an error.
    if (metadata.isAbsent()) {
        return nullptr;
    }
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected Sections' metadata to be a JSON object"));
    }
    NQWorkWithSections::Sections sections;
    if (!metadata.contains("section")) {
        return NQWorkWithSections::make(std::move(sections));
    }
    {
        auto inSection = context.at("section");
        bool isFirst = true;
        // std::exchange returns the old flag and clears it, so for three sections the calls get
        // true, false and false.
        sections = NQ_TRY(Readers::readEntries<NQWorkWithSection>(
            context, metadata["section"], [&](const NQValue& section) {
                return workWithSectionFromMetadata(context, section, std::exchange(isFirst, false));
            }));
    }
    if (sections.empty()) {
        return NQFailure(context.error(metadata, "Could not find any Section in Sections metadata."));
    }
    return NQWorkWithSections::make(std::move(sections));
}

NQResult<std::shared_ptr<NQWorkWithSection>>
NQWorkWithModelReader::workWithSectionFromMetadata(NQReadContext& context, const NQValue& metadata, bool) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected Seccion's metadata to be a JSON object."));
    }
    std::optional<std::string> caption = NQUtilities::stringFromObject(metadata["@caption"]);
    std::optional<std::string> code = NQUtilities::nonEmptyStringFromObject(metadata["@code"]);
    // The second test demands a JSON string, so a "@code" of another kind is refused even if a
    // string could be got from it.
    if (!code || !metadata["@code"].isString()) {
        return NQFailure(context.error(metadata, "Seccion's metadata must have a '@code' property"));
    }
    const NQValue& dataProvider = metadata["@DataProvider"];
    // A section may leave out its data provider; this refuses one that is present but not a
    // string.
    if (!dataProvider.isAbsent() && !dataProvider.isString()) {
        return NQFailure(context.error(metadata, "Seccion's metadata must have a data provider"));
    }
    PanelParts parts = NQ_TRY(panelPartsFrom(context, metadata));
    std::shared_ptr<NQWorkWithRules> rules = NQ_TRY(rulesOf(context, metadata, parts));
    // Kept as written, so an empty string stays a present but empty name. The detail panel reads
    // the same key with nonEmptyStringFromObject instead.
    std::optional<std::string> dataProviderName =
        dataProvider.isString() ? std::optional<std::string>(dataProvider.stringView()) : std::nullopt;
    return NQWorkWithSection::make(
        {std::move(*code),
         panelFields(parts, std::move(caption), std::move(dataProviderName), std::move(rules)),
         NQUtilities::nonEmptyStringFromObject(metadata["@linkClass"]), imageName(metadata["@image"]),
         imageName(metadata["@unselectedImage"]), std::nullopt});
}

std::shared_ptr<NQWorkWithData>
NQWorkWithModelReader::dataItemFromDataArray(const std::vector<std::shared_ptr<NQWorkWithData>>& dataArray,
                                             std::string_view dataProviderName) {
    return NQWorkWithData::workWithDataForDataProviderName(std::string(dataProviderName), dataArray);
}
