#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQMetadataActivity.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"
#include "NQObjectsModel/resources/NQResources.h"

#include <array>
#include <exception>
#include <limits>

namespace {

// The server types the application server may answer with: 0, 12, 15 and 41.
constexpr uint64_t acceptedServerTypesMask = 0x20000009001;
constexpr int64_t largestServerType = 41;

bool isAcceptedServerType(int64_t type) {
    return type >= 0 && type <= largestServerType && ((acceptedServerTypesMask >> type) & 1) != 0;
}

std::string joinedPath(const std::vector<std::string>& components) {
    std::string path;
    for (const std::string& component : components) {
        if (!path.empty() && path.back() != '/') {
            path += '/';
        }
        path += component;
    }
    return path;
}

} // namespace

NQApplicationModelLoadOperation::NQApplicationModelLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context)
    : NQModelLoadOperation(std::move(context)) {}

NQApplicationModelLoadOperation::~NQApplicationModelLoadOperation() { removeTemporaryFolder(); }

void NQApplicationModelLoadOperation::removeTemporaryFolder() {
    if (_temporaryFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(*_temporaryFolder, ignored);
        _temporaryFolder.reset();
    }
}

// ---- The load ----

void NQApplicationModelLoadOperation::main() {
    const auto& context = modelLoadContext();
    if (isCancelled() || context->error()) {
        return;
    }
    std::optional<NQError> error;
    try {
        error = runLoad();
    } catch (const std::exception& exception) {
        logCaughtException(exception.what());
        removeTemporaryFolder();
        context->setError(NQError::defaultNQErrorWithDeveloperDescription(exception.what()));
        return;
    } catch (...) {
        logCaughtException("unknown exception");
        removeTemporaryFolder();
        context->setError(NQError::defaultNQErrorWithDeveloperDescription("unknown exception"));
        return;
    }
    removeTemporaryFolder();
    if (!error || isCancelled()) {
        return;
    }
    if (!_processingPath.empty()) {
        NQValueDictionaryBuilder userInfo(error->userInfo());
        userInfo.set(NQLocalizedDescriptionKey,
                     NQValue::string(error->localizedDescription() + "\nat " + joinedPath(_processingPath)));
        error = NQError(error->domain(), error->code(), userInfo.build(), error->underlyingError());
    }
    context->setError(std::move(error));
}

std::optional<NQError> NQApplicationModelLoadOperation::runLoad() {
    const std::shared_ptr<NQApplication> application = modelLoadContext()->applicationToLoad();

    // The version of the request: 0 is none; all bits set (the embedded default
    // application's) is none too, and for the embedded application means that
    // everything comes from the bundle.
    std::optional<uint64_t> version;
    bool readFromBundle = false;
    if (std::optional<uint64_t> appVersion = application->appVersion()) {
        if (*appVersion == std::numeric_limits<uint64_t>::max()) {
            readFromBundle = NQApplicationHelper::isEmbeddedApplication(application);
        } else if (*appVersion != 0) {
            version = appVersion;
        }
    }

    NQMetadataBase serverBase;
    NQMetadataBase currentBase;
    bool unzipped = false;
    if (!readFromBundle) {
        std::optional<NQURL> serverURL = application->appServerBaseUrl();
        if (!NQApplicationHelper::isValidServerBaseURL(serverURL)) {
            return debugErrorInMetadata(NQValue(), "Invalid server base URL: '" +
                                                       (serverURL ? serverURL->absoluteString() : std::string()) +
                                                       "'.");
        }
        serverBase = serverURL->URLByAppendingPathComponent("nqmetadata", true);
        NQResult<bool> downloaded = downloadZippedMetadataFrom(*serverBase);
        if (!downloaded) {
            return downloaded.error();
        }
        unzipped = *downloaded;
        currentBase = unzipped ? NQMetadataBase(NQURL::fileURLWithPath(*_temporaryFolder, true)) : serverBase;
    }
    if (isCancelled()) {
        return std::nullopt;
    }

    if (!version) {
        // The server's version document decides; only a mini app, or a load
        // without package, may fall back to the one in the package or bundle.
        const bool required = unzipped && !NQApplicationHelper::isMiniAppApplication(application);
        NQResult<NQValue> document = getMetadataFrom(serverBase, "nqversion", std::nullopt, false, required);
        if (document && document->isAbsent()) {
            document = getMetadataFrom(currentBase, "nqversion", std::nullopt, false, true);
        }
        if (!document) {
            return document.error();
        }
        if (isCancelled()) {
            return std::nullopt;
        }
        if (const NQValue& text = (*document)["version"]; document->isDictionary() && text.isString()) {
            if (std::optional<int64_t> number = NQUtilities::integerNumberFromValue(text); number && *number >= 1) {
                version = static_cast<uint64_t>(*number);
            }
        }
        if (!version) {
            return debugErrorInMetadata(*document, "Application version is required");
        }
    }

    if (isCancelled()) {
        return std::nullopt;
    }
    NQResult<NQValue> appid = getMetadataFrom(currentBase, "appid", std::nullopt);
    if (!appid) {
        return appid.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    _serverType = 0;
    if (const NQValue& type = (*appid)["servertype"]; appid->isDictionary() && type.isNumber()) {
        if (std::optional<int64_t> number = type.asInt64(); number && isAcceptedServerType(*number)) {
            _serverType = *number;
        }
    }
    if (_serverType == 0) {
        return debugErrorInMetadata(*appid, "Unknown server type.");
    }
    return loadModelsFromMetadataBaseUrl(currentBase, version);
}

// ---- Documents ----

namespace {

// What one read gives: the bytes, or why there are none.
NQResult<std::vector<uint8_t>> readDocument(const NQMetadataBase& base, const std::string& fileName,
                                            const NQURLRequestOptions& options) {
    if (base) {
        NQURL url = NQ_TRY(base->URLByAppendingMetadataSegment(fileName + ".json"));
        return NQURLLoader::dataWithContentsOfURL(url, options);
    }
    std::shared_ptr<NQBundle> bundle = NQBundle::mainBundle();
    std::optional<std::filesystem::path> path = bundle ? bundle->pathForResource(fileName, "json") : std::nullopt;
    if (!path) {
        return NQFailure(NQFileErrors::notFoundError("bundle resource " + fileName + ".json"));
    }
    return NQFiles::dataWithContentsOfFile(*path, options.maximumSize);
}

} // namespace

NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base, std::string_view name,
                                                                   const std::optional<std::string>& suffix,
                                                                   bool suffixIsOptional, bool required) {
    if (isCancelled()) {
        return NQValue();
    }
    // The name comes from metadata or from the application; it must not leave the metadata folder.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(name)) {
        return NQFailure(*refused);
    }
    const std::string suffixText = suffix.value_or(std::string());
    std::optional<NQMetadataActivity> activity;
    if (base && !base->isFileURL()) {
        activity.emplace();
    }

    NQURLRequestOptions options;
    options.isCancelled = [this] { return isCancelled(); };
    std::optional<NQError> error;
    NQValue root;
    try {
        NQResult<std::vector<uint8_t>> bytes = readDocument(base, std::string(name) + suffixText, options);
        if (!bytes && suffixIsOptional && !suffixText.empty() && isMetadataNotFoundError(bytes.error())) {
            bytes = readDocument(base, std::string(name), options);
        }
        if (isCancelled()) {
            return NQValue();
        }
        if (bytes) {
            const std::string documentName = std::string(name) + suffixText + ".json";
            NQResult<NQValue> parsed = NQJSON::parse(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), documentName);
            if (parsed) {
                root = std::move(*parsed);
            } else {
                error = parsed.error();
            }
        } else {
            error = bytes.error();
        }
    } catch (const std::exception& exception) {
        logCaughtException(exception.what());
        error = NQError::defaultNQErrorWithDeveloperDescription(exception.what());
    }

    if (!error) {
        return root;
    }
    if (!required && isMetadataNotFoundError(*error)) {
        return NQValue();
    }
    if (!error->hasUserInfoLocalizedDescription()) {
        NQValueDictionaryBuilder userInfo;
        userInfo.set(NQLocalizedDescriptionKey,
                     NQValue::string("The metadata " + std::string(name) + " could not be loaded"));
        error = debugErrorInMetadata(NQValue::string(name), NQModelErrorDomain, userInfo.build(),
                                     std::make_shared<const NQError>(*error));
    }
    return NQFailure(*error);
}

NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base, std::string_view name,
                                                                   const std::optional<std::string>& suffix) {
    return getMetadataFrom(base, name, suffix, false, true);
}

bool NQApplicationModelLoadOperation::isMetadataNotFoundError(const NQError& error) {
    return NQFileErrors::isNotFoundError(error);
}

uint8_t NQApplicationModelLoadOperation::wwModeFromValue(const NQValue& value) {
    static constexpr std::array<std::pair<std::string_view, uint8_t>, 5> modes{{
        {"View", 1},
        {"Insert", 2},
        {"Update", 4},
        {"Delete", 8},
        {"Edit", 16},
    }};
    if (std::optional<std::string_view> name = value.asString()) {
        for (const auto& [modeName, mode] : modes) {
            if (*name == modeName) {
                return mode;
            }
        }
    }
    return 1;
}

// ---- The processing path ----

NQApplicationModelLoadOperation::ProcessingPathEntry::~ProcessingPathEntry() { _path.pop_back(); }

NQApplicationModelLoadOperation::ProcessingPathEntry
NQApplicationModelLoadOperation::processingDocument(std::string_view name, const std::optional<std::string>& suffix) {
    _processingPath.push_back(std::string(name) + suffix.value_or(std::string()));
    return ProcessingPathEntry(_processingPath);
}

// ---- What the readers fill ----

void NQApplicationModelLoadOperation::setApplicationSettings(std::shared_ptr<NQApplicationSettings> settings) {
    _settings = std::move(settings);
}

void NQApplicationModelLoadOperation::setAttributeInfoByName(Table<NQDescriptionModelObjectChild> table) {
    _attributeInfoByName = std::move(table);
}

void NQApplicationModelLoadOperation::setDomainInfoByName(Table<NQDescriptionModelObjectChild> table) {
    _domainInfoByName = std::move(table);
}

void NQApplicationModelLoadOperation::setSdtInfoByName(Table<NQDescriptionModelObjectChild> table) {
    _sdtInfoByName = std::move(table);
}

void NQApplicationModelLoadOperation::setBusinessComponentsByName(Table<NQNamedModelObjectChild> table) {
    _businessComponentsByName = std::move(table);
}

void NQApplicationModelLoadOperation::setProceduresByName(Table<NQNamedModelObjectChild> table) {
    _proceduresByName = std::move(table);
}

void NQApplicationModelLoadOperation::setResources(std::shared_ptr<NQResources> resources) {
    _resources = std::move(resources);
}
