#pragma once

#include "NQFoundation/enums/NQMode.h"
#include "NQFoundation/net/NQURL.h"
#include "NQObjectsModel/model/NQDocumentPrefetcher.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"
#include "NQObjectsModel/model/NQModelLoadOperation.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQApplicationEntryPoint;
class NQApplicationSettings;
class NQAttributeInfo;
class NQBusinessComponentAttribute;
class NQBusinessComponentLevel;
class NQBusinessComponentModel;
class NQBusinessComponentRelation;
class NQDomainInfo;
class NQImagesLocalization;
class NQProcedureModel;
class NQQVObjectModel;
class NQResources;
class NQStructureDataTypeInfo;
class ZipArchive;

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
// server type, reads every document in its fixed order, and leaves either the
// application model or the error that stopped it in the context (neither when
// cancelled).
//
// The reading order (loadModelsFromMetadataBaseUrl) runs the readers that the
// subsystems register (NQMetadataReaders) with the load's read context. The
// reader members below are the thin entry points the interface names; each is
// defined in its subsystem's folder ("NQApplicationModelLoadOperation+Topic.cpp")
// and hands its work to the reader there, which takes the read context.
class NQApplicationModelLoadOperation : public NQModelLoadOperation {
public:
    NQ_OBJECT_CLASS(NQApplicationModelLoadOperation)

    template <typename T> using Table = NQKBTable<T>;
    // Object-type identifier (or "BC") to the names listed for it, in list order.
    using NamesByType = NQReadContext::NamesByType;

    explicit NQApplicationModelLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context);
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
    // The same for a reader on any thread: a document read is added to
    // `toTell` when given (its notification is posted later, by
    // didReadDocument on the load's thread), else told at once.
    NQResult<NQValue> getMetadataFrom(const NQMetadataBase& base, const NQDocumentRequest& request,
                                      bool required, std::vector<NQDocumentRead>* toTell);
    // Posts DidReadDocument for the document.
    void didReadDocument(const NQDocumentRead& document);

    // Whether the base's documents are read here (bundle, file URL, the
    // package), not from a server: only they are read ahead, and the listed
    // objects read beside each other.
    bool isLocal(const NQMetadataBase& base) const;

    // How the last reading in order found the documents it read ahead of
    // its readers; none when it read none ahead. Only documents of the
    // bundle, of a folder (a file URL) or of the package are read ahead: a
    // server's are asked for one at a time, as the readers ask.
    std::optional<NQDocumentPrefetcher::Statistics> documentsReadAhead() const { return _documentsReadAhead; }

    // A read that failed because the document does not exist (an HTTP 404, a
    // missing file or bundle resource), as opposed to any other failure.
    static bool isMetadataNotFoundError(const NQError& error);

    // "View" 1, "Insert" 2, "Update" 4, "Delete" 8, "Edit" 16, compared
    // exactly; anything else, strings or not, 1.
    static uint8_t wwModeFromValue(const NQValue& value);
    // The runtime's mode of that work-with mode: Edit is an update.
    static NQMode modeFromValue(const NQValue& value);

    // ---- The read context ----

    // The context the readers of this load take; the thin entry points set its base.
    NQReadContext& readContext() { return *_readContext; }
    NQReadContext& readContext(const NQMetadataBase& base);

    // The documents being read, outermost first; an error that ends the load
    // while it is not empty gets "\nat ", the path, and ": " with the path
    // inside the document where the error was met, added to its description.
    const std::vector<std::string>& processingPath() const { return _readContext->processingPath(); }

    // ---- Signed metadata packages ----

    // Downloads the first package that can be read from zipFileURLsFromApplication(),
    // verifies it, and opens it in memory, every entry checked first: its
    // documents are then read from packageBase(), nothing is written. True
    // when opened; false when cancelled; an error when no package could be
    // read or the one read was refused.
    NQResult<bool> downloadZippedMetadataFrom(const NQURL& metadataBaseURL);
    // The base whose documents come from the package the operation opened ("nqpackage:///").
    static const NQURL& packageBase();
    // Whether the operation holds a package: from its opening until the load ends.
    bool holdsPackage() const { return _package != nullptr; }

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

    // ---- Readers (thin entry points) ----

    // Settings ("<entry point>.settings", else "settings"); application/.
    std::optional<NQError> loadSettingsFrom(const NQMetadataBase& base);
    // Data types; datatypes/.
    std::optional<NQError> loadDomainsInformationFrom(const NQMetadataBase& base);
    std::optional<NQError> loadAttributesInformationFrom(const NQMetadataBase& base);
    std::optional<NQError> loadAttributesInformationFromMetadata(const NQValue& metadata);
    std::optional<NQError> loadSDTInformationFrom(const NQMetadataBase& base);
    std::optional<NQError> loadSDTInformationFromMetadata(const NQValue& metadata);
    std::optional<NQError> loadProceduresInformationFrom(const NQMetadataBase& base);
    std::optional<NQError> loadProceduresInformationFromMetadata(const NQValue& metadata);
    // Names absent when the application lists none.
    std::optional<NQError>
    loadBusinessComponentsForNames(const std::optional<std::vector<std::string>>& names,
                                   const NQMetadataBase& base);
    void loadSDTInformationFromBCs();
    // One dashboard (".menu"); none when cancelled; application/.
    NQResult<std::shared_ptr<NQQVObjectModel>> loadDashboardFromURL(const NQMetadataBase& base,
                                                                    std::string_view dashboardName);
    // Sets the resources; resources/.
    std::optional<NQError> loadResourcesFrom(const NQMetadataBase& base,
                                             const std::vector<std::string>& themeLowercaseNamesToLoad);
    // One image-catalogue document (the name without extension, no suffix; required).
    NQResult<std::shared_ptr<NQImagesLocalization>> imagesLocalizationFrom(const NQMetadataBase& base,
                                                                           std::string_view fileName);

    // ---- Business components (datatypes/NQApplicationModelLoadOperation+BusinessComponents.cpp) ----

    // One ".bc" document (the name lower-cased, the suffix optional): none
    // when cancelled, else the business component named as given.
    NQResult<std::shared_ptr<NQBusinessComponentModel>>
    loadBusinessComponentLevelFrom(const NQMetadataBase& base, std::string_view name);
    // "The business component <name> definition was not found, referenced
    // from <referrer>", for readers that meet a business component the model lacks.
    static NQError missingBusinessComponentErrorReferencedFrom(std::string_view businessComponentName,
                                                               std::string_view referencedFrom);
    static NQError missingBusinessComponentErrorReferencedFromWorkWith(std::string_view businessComponentName,
                                                                       std::string_view workWithName);
    static NQError
    missingBusinessComponentErrorReferencedFromDashboard(std::string_view businessComponentName,
                                                         std::string_view dashboardName);

    // ---- What the readers fill (the read context's) ----

    const std::shared_ptr<NQApplicationEntryPoint>& loadedAppEntryPoint() const;
    const std::shared_ptr<NQApplicationSettings>& applicationSettings() const;
    void setApplicationSettings(std::shared_ptr<NQApplicationSettings> settings);
    const Table<NQAttributeInfo>& attributeInfoByName() const;
    const Table<NQDomainInfo>& domainInfoByName() const;
    const Table<NQStructureDataTypeInfo>& sdtInfoByName() const;
    const Table<NQBusinessComponentModel>& businessComponentsByName() const;
    const Table<NQProcedureModel>& proceduresByName() const;
    const std::shared_ptr<NQResources>& resources() const;
    void setResources(std::shared_ptr<NQResources> resources);
    // True until an action read in the load switches the theme at run time.
    bool loadApplicationSetttingsStyleObjectOnly() const { return _readContext->flags().styleObjectOnly; }
    int64_t serverType() const { return _serverType; }

private:
    // While it lives, the documents of the plan are read and parsed ahead of
    // the readers, when the base is local.
    class ReadingAhead {
    public:
        ReadingAhead(NQApplicationModelLoadOperation& operation, const NQMetadataBase& base,
                     std::vector<NQDocumentRequest> plan);
        ReadingAhead(const ReadingAhead&) = delete;
        ReadingAhead& operator=(const ReadingAhead&) = delete;
        ~ReadingAhead();

    private:
        NQApplicationModelLoadOperation& _operation;
    };

    std::optional<NQError> runLoad();
    // The ordered load with the context's listed names and application parts.
    std::optional<NQError> readInOrder(NQReadContext& context, std::optional<uint64_t> version);
    // Verifies one downloaded package and opens it, checking every entry.
    std::optional<NQError> openPackage(std::vector<uint8_t> package,
                                       const std::shared_ptr<NQApplication>& application);
    static NQError unzipError(const NQError& cause);
    // A document of the open package, as a read of a file would answer it; any thread.
    NQResult<std::vector<uint8_t>> packageDocument(const std::string& fileName) const;
    // Reads and parses one document (the name checked first); any thread.
    NQFetchedDocument fetchDocument(const NQMetadataBase& base, const NQDocumentRequest& request) const;

    std::unique_ptr<NQReadContext> _readContext;
    std::unique_ptr<ZipArchive> _package;
    // Set while documents of _readAheadBase are read ahead of the readers.
    std::unique_ptr<NQDocumentPrefetcher> _prefetcher;
    NQMetadataBase _readAheadBase;
    std::optional<NQDocumentPrefetcher::Statistics> _documentsReadAhead;
    int64_t _serverType = 0;
};
