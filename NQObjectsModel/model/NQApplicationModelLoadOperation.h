#pragma once

#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/model/NQModelLoadOperation.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQApplicationEntryPoint;
class NQApplicationSettings;
class NQBusinessComponentAttribute;
class NQBusinessComponentLevel;
class NQBusinessComponentModel;
class NQBusinessComponentRelation;
class NQDescriptionModelObjectChild;
class NQImagesLocalization;
class NQNamedModelObjectChild;
class NQQVObjectModel;
class NQResources;
class NQStyleKBObject;

// Where the documents of a load are read: a server metadata folder (http or
// https), the folder a package was unzipped into (a file URL), or none, the
// application bundle.
using NQMetadataBase = std::optional<NQURL>;

// The main entry point's version document: "minor" and "major".
struct NQEntryPointVersions {
    uint32_t minorVersion = 0;
    uint32_t majorVersion = 0;
};

// Posted by a load operation, on its thread, for every document it read and
// parsed (a host shows the load's progress with it): the document's file
// name under DocumentNameKey and its size in bytes under DocumentSizeKey.
extern const std::string NQApplicationModelLoadOperationDidReadDocumentNotification;
extern const std::string NQApplicationModelLoadOperationDocumentNameKey;
extern const std::string NQApplicationModelLoadOperationDocumentSizeKey;

// Posted by a load operation, on its thread, each time more of a metadata
// package it downloads arrived: the package's URL (a string) under
// PackageURLKey, the bytes received so far under ReceivedBytesKey and, when
// the server gave the package's length, the total under ExpectedBytesKey.
extern const std::string NQApplicationModelLoadOperationPackageDownloadProgressNotification;
extern const std::string NQApplicationModelLoadOperationPackageURLKey;
extern const std::string NQApplicationModelLoadOperationReceivedBytesKey;
extern const std::string NQApplicationModelLoadOperationExpectedBytesKey;

// One load of one application's metadata. main() settles where the metadata
// comes from (signed package, server folder or bundle), the version and the
// server type, reads every document in its fixed order through the readers of
// each subsystem, and leaves either the application model or the error that
// stopped it in the context (neither when cancelled).
//
// Each subsystem's readers are members of this class, defined in that
// subsystem's folder ("NQApplicationModelLoadOperation+Topic.cpp"), so that the
// reading order stays in one place: loadModelsFromMetadataBaseUrl().
class NQApplicationModelLoadOperation : public NQModelLoadOperation {
public:
    NQ_OBJECT_CLASS(NQApplicationModelLoadOperation)

    template <typename T> using Table = std::unordered_map<std::string, std::shared_ptr<T>>;
    // Object-type identifier (or "BC") to the names listed for it, in list order.
    using NamesByType = std::map<std::string, std::vector<std::string>, std::less<>>;

    explicit NQApplicationModelLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context);
    // Removes the temporary folder when a load that threw left it behind.
    ~NQApplicationModelLoadOperation() override;

    void main() override;

    // ---- Documents ----

    // Reads and parses one document: name + suffix + ".json" under a URL base,
    // or the bundle resource name + suffix of type "json". The name must be one
    // path segment (it comes from metadata), else a model error naming it.
    //
    // Answers the document's root; absent when there is no document to read:
    // an optional (not required) document that is not found, or a cancelled
    // operation (then nothing is read, or what was read is not parsed). A
    // document that is required and not found, a server or transport error, or
    // a parse error is an error: "The metadata <name> could not be loaded"
    // with the cause as underlying error, unless the cause has a description.
    // With suffixIsOptional, a document not found with its suffix is read
    // without it.
    NQResult<NQValue> getMetadataFrom(const NQMetadataBase& base, std::string_view name,
                                      const std::optional<std::string>& suffix, bool suffixIsOptional,
                                      bool required);
    // A required document, its suffix not optional.
    NQResult<NQValue> getMetadataFrom(const NQMetadataBase& base, std::string_view name,
                                      const std::optional<std::string>& suffix);

    // A read that failed because the document does not exist (an HTTP 404, a
    // missing file or bundle resource), as opposed to any other failure.
    static bool isMetadataNotFoundError(const NQError& error);

    // "View" 1, "Insert" 2, "Update" 4, "Delete" 8, "Edit" 16, compared
    // exactly; anything else, strings or not, 1.
    static uint8_t wwModeFromValue(const NQValue& value);

    // ---- The processing path ----

    // The documents being read, outermost first; an error that ends the load
    // while it is not empty gets "\nat " and the path added to its description.
    const std::vector<std::string>& processingPath() const { return _processingPath; }

    // Runs `read` (answering an NQResult) with the document name + suffix on
    // the processing path. The document leaves the path when it was read; when
    // reading fails it stays, so that the error ending the load names it.
    template <typename Read>
    auto readingDocument(std::string_view name, const std::optional<std::string>& suffix, Read&& read)
        -> decltype(read()) {
        _processingPath.push_back(std::string(name) + suffix.value_or(std::string()));
        auto result = read();
        if (result) {
            _processingPath.pop_back();
        }
        return result;
    }

    // ---- Signed metadata packages ----

    // Downloads the first package that can be read from zipFileURLsFromApplication(),
    // verifies it, and unzips it into a new temporary folder, the operation's
    // temporary folder. True when unzipped; false when cancelled; an error when
    // no package could be read or the one read was refused.
    NQResult<bool> downloadZippedMetadataFrom(const NQURL& metadataBaseURL);
    const std::optional<std::filesystem::path>& temporaryFolder() const { return _temporaryFolder; }

    // ---- The reading order ----

    // Everything after the version and the server type: the application
    // document (else "bc_list" and "patterns"), then the ordered load below.
    std::optional<NQError> loadModelsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                         std::optional<uint64_t> version);
    // The ordered load: every subsystem's reader in its fixed place, the entry
    // point check, the version document, and the application model handed to
    // the context. Parts are the application document's elements, or absent.
    std::optional<NQError>
    loadModelsFromMetadataBaseUrl(const NQMetadataBase& base, std::optional<uint64_t> version,
                                  const NamesByType& nqObjectsNamesByType,
                                  const NamesByType& patternsNamesByType, const NQValue& attsMetadata,
                                  const NQValue& sdtsMetadata, const NQValue& procsMetadata);
    // Reads the main entry point's document (".menu", ".ww" or ".panel") and its
    // properties; on success the loaded entry point is set.
    std::optional<NQError> loadAppEntryPointFrom(const NQMetadataBase& base,
                                                 const NamesByType& patternsNamesByType);
    // The entry point's ".ios" document (else the name alone): "minor" and "major".
    NQResult<NQEntryPointVersions> loadEntryPointVersionsFromMetadataBaseUrl(const NQMetadataBase& base,
                                                                             std::string_view entryPointName);
    // An action that calls "SetTheme" of "Lumaris.QV.Actions" means the load
    // cannot be limited to the settings' style object.
    void
    updateLoadApplicationSetttingsThemeOnlyFlagIfNeededWithExternalObjectName(std::string_view objectName,
                                                                              std::string_view methodName);

    // ---- Readers ----

    // Settings ("<entry point>.settings", else "settings"); application/.
    std::optional<NQError> loadSettingsFrom(const NQMetadataBase& base);

    // The readers of the data-type, panel, dashboard, style and resource
    // subsystems, at their places in the reading order. Where a subsystem is
    // not part of this build, its reader refuses every document it would have
    // to read (a model error naming the document), so that nothing is dropped
    // silently; metadata without such documents loads.
    virtual std::optional<NQError> loadDomainsInformationFrom(const NQMetadataBase& base);
    virtual std::optional<NQError> loadAttributesInformationFrom(const NQMetadataBase& base);
    virtual std::optional<NQError> loadAttributesInformationFromMetadata(const NQValue& metadata);
    virtual std::optional<NQError> loadSDTInformationFrom(const NQMetadataBase& base);
    virtual std::optional<NQError> loadSDTInformationFromMetadata(const NQValue& metadata);
    virtual std::optional<NQError> loadProceduresInformationFrom(const NQMetadataBase& base);
    virtual std::optional<NQError> loadProceduresInformationFromMetadata(const NQValue& metadata);
    // Names absent when the application lists none.
    virtual std::optional<NQError>
    loadBusinessComponentsForNames(const std::optional<std::vector<std::string>>& names,
                                   const NQMetadataBase& base);
    virtual void loadSDTInformationFromBCs();
    // Each answers the object, none (the name is left out), or an error.
    virtual NQResult<std::shared_ptr<NQQVObjectModel>> loadWorkWithFromURL(const NQMetadataBase& base,
                                                                           std::string_view workWithName);
    virtual NQResult<std::shared_ptr<NQQVObjectModel>> loadQVPanelFromURL(const NQMetadataBase& base,
                                                                          std::string_view qvPanelName);
    virtual NQResult<std::shared_ptr<NQQVObjectModel>> loadDashboardFromURL(const NQMetadataBase& base,
                                                                            std::string_view dashboardName);
    // The style objects in dependency order; none when the application has none.
    virtual NQResult<std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>>>
    loadStyleObjectsFrom(const NQMetadataBase& base);
    // Sets the resources.
    virtual std::optional<NQError>
    loadResourcesFrom(const NQMetadataBase& base, const std::vector<std::string>& themeLowercaseNamesToLoad);
    // One image-catalogue document (the name without extension, no suffix; required).
    NQResult<std::shared_ptr<NQImagesLocalization>> imagesLocalizationFrom(const NQMetadataBase& base,
                                                                           std::string_view fileName);

    // ---- Business components (datatypes/NQApplicationModelLoadOperation+BusinessComponents.cpp) ----

    // One ".bc" document (the name lower-cased, the suffix optional): none
    // when cancelled, else the business component named as given.
    NQResult<std::shared_ptr<NQBusinessComponentModel>> loadBusinessComponentLevelFrom(const NQMetadataBase& base,
                                                                                      std::string_view name);
    // The many-to-one relations of "Relations" in their order (references to
    // the business component itself are left out); empty when there are none.
    NQResult<std::vector<std::shared_ptr<NQBusinessComponentRelation>>>
    businessComponentRelationsFrom(const NQValue& relations, std::string_view businessComponentName);
    // One level; it takes out of bcRelations the relations of its level name.
    // The parent level's name is set, or none for a root level. None when cancelled.
    NQResult<std::shared_ptr<NQBusinessComponentLevel>>
    businessComponentLevelFrom(const NQValue& level, std::vector<std::shared_ptr<NQBusinessComponentRelation>>& bcRelations,
                               std::optional<std::string>& parentLevelName);
    // One level attribute; none, without error, for an attribute left out
    // (one the attributes do not hold whose name ends with "_NQI").
    NQResult<std::shared_ptr<NQBusinessComponentAttribute>> businessComponentAttributeFrom(const NQValue& attribute);
    // "The business component <name> definition was not found, referenced
    // from <referrer>", for readers that meet a business component the model lacks.
    static NQError missingBusinessComponentErrorReferencedFrom(std::string_view businessComponentName,
                                                               std::string_view referencedFrom);
    static NQError missingBusinessComponentErrorReferencedFromWorkWith(std::string_view businessComponentName,
                                                                       std::string_view workWithName);
    static NQError missingBusinessComponentErrorReferencedFromDashboard(std::string_view businessComponentName,
                                                                        std::string_view dashboardName);

    // ---- What the readers fill ----

    const std::shared_ptr<NQApplicationEntryPoint>& loadedAppEntryPoint() const {
        return _loadedAppEntryPoint;
    }
    const std::shared_ptr<NQApplicationSettings>& applicationSettings() const { return _settings; }
    void setApplicationSettings(std::shared_ptr<NQApplicationSettings> settings);
    const Table<NQDescriptionModelObjectChild>& attributeInfoByName() const { return _attributeInfoByName; }
    void setAttributeInfoByName(Table<NQDescriptionModelObjectChild> table);
    const Table<NQDescriptionModelObjectChild>& domainInfoByName() const { return _domainInfoByName; }
    void setDomainInfoByName(Table<NQDescriptionModelObjectChild> table);
    const Table<NQDescriptionModelObjectChild>& sdtInfoByName() const { return _sdtInfoByName; }
    void setSdtInfoByName(Table<NQDescriptionModelObjectChild> table);
    const Table<NQNamedModelObjectChild>& businessComponentsByName() const {
        return _businessComponentsByName;
    }
    void setBusinessComponentsByName(Table<NQNamedModelObjectChild> table);
    const Table<NQNamedModelObjectChild>& proceduresByName() const { return _proceduresByName; }
    void setProceduresByName(Table<NQNamedModelObjectChild> table);
    const std::shared_ptr<NQResources>& resources() const { return _resources; }
    void setResources(std::shared_ptr<NQResources> resources);
    // True until an action read in the load switches the theme at run time.
    bool loadApplicationSetttingsStyleObjectOnly() const { return _loadApplicationSetttingsStyleObjectOnly; }
    int64_t serverType() const { return _serverType; }

private:
    std::optional<NQError> runLoad();
    // Stores, verifies and unzips one downloaded package into a new temporary folder.
    std::optional<NQError> unzipPackage(const NQURL& url, const std::vector<uint8_t>& package,
                                        const std::shared_ptr<NQApplication>& application);
    static NQError unzipError(const NQError& cause);
    // For a reader this build lacks: an error naming the document when it
    // exists (so that it is not dropped silently), else none.
    std::optional<NQError> refuseDocumentWithoutReader(const NQMetadataBase& base, std::string_view name,
                                                       std::string_view kind);
    void removeTemporaryFolder();

    std::shared_ptr<NQApplicationEntryPoint> _loadedAppEntryPoint;
    Table<NQDescriptionModelObjectChild> _attributeInfoByName;
    Table<NQNamedModelObjectChild> _businessComponentsByName;
    Table<NQDescriptionModelObjectChild> _domainInfoByName;
    Table<NQNamedModelObjectChild> _proceduresByName;
    Table<NQDescriptionModelObjectChild> _sdtInfoByName;
    std::shared_ptr<NQResources> _resources;
    std::shared_ptr<NQApplicationSettings> _settings;
    std::vector<std::string> _processingPath;
    std::optional<std::filesystem::path> _temporaryFolder;
    bool _loadApplicationSetttingsStyleObjectOnly = true;
    int64_t _serverType = 0;
};
