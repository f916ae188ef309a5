#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQFoundation/zip/ZipArchive.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <exception>
#include <limits>

namespace {

// The server types the application server may answer with: 0, 12, 15 and 41.
constexpr uint64_t acceptedServerTypesMask = 0x20000009001;
constexpr int64_t largestServerType = 41;

bool isAcceptedServerType(int64_t type) {
    return type >= 0 && type <= largestServerType && ((acceptedServerTypesMask >> type) & 1) != 0;
}

} // namespace

NQApplicationModelLoadOperation::NQApplicationModelLoadOperation(
    std::shared_ptr<NQModelLoadOperationContext> context)
    : NQModelLoadOperation(std::move(context)), _readContext(std::make_unique<NQReadContext>(*this)) {}

NQApplicationModelLoadOperation::~NQApplicationModelLoadOperation() = default;

// ---- The load ----

void NQApplicationModelLoadOperation::main() {
    const auto& context = modelLoadContext();
    if (isCancelled() || context->error()) {
        return;
    }
    // An exception ends the load with its reason, whether cancelled or not,
    // and without the processing path.
    auto endWithException = [&](std::string_view reason) {
        logCaughtException(reason);
        _package.reset();
        context->setError(NQError::defaultNQErrorWithDeveloperDescription(reason));
    };
    std::optional<NQError> error;
    try {
        error = runLoad();
    } catch (const std::exception& exception) {
        endWithException(exception.what());
        return;
    } catch (...) {
        endWithException("unknown exception");
        return;
    }
    // The package goes with the reading.
    _package.reset();
    if (!error || isCancelled()) {
        return;
    }
    context->setError(_readContext->errorSayingWhere(std::move(*error)));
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
            return debugErrorInMetadata(NQValue(),
                                        "Invalid server base URL: '" +
                                            (serverURL ? serverURL->absoluteString() : std::string()) + "'.");
        }
        serverBase = serverURL->URLByAppendingPathComponent("nqmetadata", true);
        NQResult<bool> downloaded = downloadZippedMetadataFrom(*serverBase);
        if (!downloaded) {
            return downloaded.error();
        }
        unzipped = *downloaded;
        currentBase = unzipped ? NQMetadataBase(packageBase()) : serverBase;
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
            if (std::optional<int64_t> number = NQUtilities::integerNumberFromValue(text);
                number && *number >= 1) {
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

// ---- The read context and what the readers fill ----

NQReadContext& NQApplicationModelLoadOperation::readContext(const NQMetadataBase& base) {
    _readContext->setBase(base);
    return *_readContext;
}

const std::shared_ptr<NQApplicationEntryPoint>& NQApplicationModelLoadOperation::loadedAppEntryPoint() const {
    return _readContext->entryPoint();
}

const std::shared_ptr<NQApplicationSettings>& NQApplicationModelLoadOperation::applicationSettings() const {
    return _readContext->settings();
}

void NQApplicationModelLoadOperation::setApplicationSettings(
    std::shared_ptr<NQApplicationSettings> settings) {
    _readContext->setSettings(std::move(settings));
}

const NQKBTable<NQAttributeInfo>& NQApplicationModelLoadOperation::attributeInfoByName() const {
    return _readContext->tables().table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute);
}

const NQKBTable<NQDomainInfo>& NQApplicationModelLoadOperation::domainInfoByName() const {
    return _readContext->tables().table<NQDomainInfo>(NQObjectTypeIdentifierDomain);
}

const NQKBTable<NQStructureDataTypeInfo>& NQApplicationModelLoadOperation::sdtInfoByName() const {
    return _readContext->tables().table<NQStructureDataTypeInfo>(NQObjectTypeIdentifierStructuredDataType);
}

const NQKBTable<NQBusinessComponentModel>& NQApplicationModelLoadOperation::businessComponentsByName() const {
    return _readContext->tables().table<NQBusinessComponentModel>(NQObjectTypeIdentifierBusinessComponent);
}

const NQKBTable<NQProcedureModel>& NQApplicationModelLoadOperation::proceduresByName() const {
    return _readContext->tables().table<NQProcedureModel>(NQObjectTypeIdentifierProcedure);
}

const std::shared_ptr<NQResources>& NQApplicationModelLoadOperation::resources() const {
    return _readContext->resources();
}

void NQApplicationModelLoadOperation::setResources(std::shared_ptr<NQResources> resources) {
    _readContext->setResources(std::move(resources));
}
