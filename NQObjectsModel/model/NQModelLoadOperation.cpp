/*
 * Supports the loading of a model's metadata: it turns faults into errors and log lines, works out
 * which package URLs belong to an application, derives a local name from such a URL, and verifies
 * a package's signature. Whether an application carries mini-app information decides both the URLs
 * and the signature check, since that information supplies the package's own URL and its
 * signature. Applications without it pass the signature functions unchecked. Error details reach
 * the caller when developer information is shown, and otherwise go to the log.
 */
#include "NQObjectsModel/model/NQModelLoadOperation.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/crypto/NQBase64.h"
#include "NQFoundation/crypto/NQRSAPublicKey.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationHelper.h"
#include "NQObjectsModel/application/NQMiniAppInformation.h"
#include "NQObjectsModel/application/NQMiniAppProgramId.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <cstdio>

namespace {

// A metadata value at fault can be a whole document holding connection
// strings or keys: the log shows its shape (the keys of a dictionary, the
// size of an array) and only short scalar values.
constexpr std::size_t loggedTextLength = 256;

std::string shortened(std::string text) {
    // The limit counts bytes, and the dots come on top of it, so a cut text is 259 bytes long.
    if (text.size() > loggedTextLength) {
        text.resize(loggedTextLength);
        text += "...";
    }
    return text;
}

std::string metadataSummary(const NQValue& value) {
    if (value.isDictionary()) {
        std::string keys;
        for (const NQValueMember& member : value.members()) {
            keys += (keys.empty() ? "\"" : ", \"") + std::string(member.key) + "\"";
        }
        // The closing brace is added after shortening, so a long key list still ends with one. A
        // dictionary with keys a and b gives {"a", "b"}, without its values.
        return shortened("{" + keys) + "}";
    }
    if (value.isArray()) {
        return "[" + std::to_string(value.size()) + " items]";
    }
    return shortened(value.isString() ? std::string(value.stringView()) : value.description());
}

// The mini-app information of a mini-program application that carries one.
const NQMiniAppInformation* miniAppInformation(const std::shared_ptr<NQApplication>& application) {
    // A null application or one of another kind gives null here. The result points into the
    // program id and does not keep it alive: the local shared pointers are gone on return, so it
    // may be used only while something else holds that id.
    auto miniProgram = std::dynamic_pointer_cast<NQMiniProgramApplication>(application);
    if (!miniProgram) {
        return nullptr;
    }
    auto miniApp = std::dynamic_pointer_cast<const NQMiniAppProgramId>(miniProgram->miniProgramId());
    return miniApp ? &miniApp->miniAppInfo() : nullptr;
}

} // namespace

NQModelLoadOperation::NQModelLoadOperation(std::shared_ptr<NQModelLoadOperationContext> context)
    : _modelLoadContext(std::move(context)) {}

// Logs the metadata's summary, if there is metadata, and then builds the error in one of two
// forms. With developer information shown, the caller gets the user info and the underlying error.
// Otherwise it gets just the domain and code 0, so callers must not rely on a description being
// present.
NQError NQModelLoadOperation::debugErrorInMetadata(const NQValue& metadata, std::string_view domain,
                                                   const NQValue& userInfo,
                                                   std::shared_ptr<const NQError> underlyingError) {
    if (!metadata.isAbsent()) {
        NQLog::logMessage(NQLog::messageWithFormat("Error loading metadata: %@", {metadataSummary(metadata)}),
                          0, 2, true);
    }
    if (NQUtilities::showDeveloperInfo()) {
        return NQError(std::string(domain), 0, userInfo, std::move(underlyingError));
    }
    // The details stay in the log, the underlying error's reason with them.
    std::string details = userInfo.isAbsent() ? std::string("(null)") : userInfo.description();
    if (underlyingError) {
        details += " (underlying: " + underlyingError->description() + ")";
    }
    NQLog::logWithFormat("ERROR: %@", {details});
    return NQError(std::string(domain), 0);
}

// The text travels as the localized description in the user info, so it too is left out of the
// returned error when developer information is off.
NQError NQModelLoadOperation::debugErrorInMetadata(const NQValue& metadata,
                                                   const std::optional<std::string>& description) {
    if (!description) {
        return debugErrorInMetadata(metadata);
    }
    NQValueDictionaryBuilder userInfo;
    userInfo.set(NQLocalizedDescriptionKey, NQValue::string(*description));
    return debugErrorInMetadata(metadata, NQModelErrorDomain, userInfo.build());
}

NQError NQModelLoadOperation::debugErrorInMetadata(const NQValue& metadata) {
    return debugErrorInMetadata(metadata, NQModelErrorDomain, NQValue());
}

// The length is passed along with the text because a string view need not end in a null character.
void NQModelLoadOperation::logCaughtException(std::string_view reason) {
    // The system log: the host's logger may be what failed.
    std::fprintf(stderr, "CRASH: %.*s\n", static_cast<int>(reason.size()), reason.data());
}

// ---- Signed metadata packages ----

std::vector<NQURL>
NQModelLoadOperation::zipFileURLsFromApplication(const std::shared_ptr<NQApplication>& application,
                                                 const NQURL& metadataBaseURL) const {
    // Mini-app information replaces the usual list: its own URL is the single result, and the base
    // URL is not used.
    if (const NQMiniAppInformation* information = miniAppInformation(application)) {
        return {information->metadataURL()};
    }
    // A mini-app application without that information gets an empty list instead of the general
    // packages, so callers must expect no URLs at all.
    if (NQApplicationHelper::isMiniAppApplication(application)) {
        return {};
    }
    std::vector<NQURL> urls;
    // The entry point's package comes before the general one: the name "Home" gives home.ios.nqqv,
    // then app.ios.nqqv. Without an entry point, or with an empty name, the general package stands
    // alone. The application must not be null here.
    if (const auto entryPoint = application->appEntryPoint();
        entryPoint && !entryPoint->appEntryPointName().empty()) {
        // The name becomes part of the URL: one that is no path segment yields none.
        if (NQResult<NQURL> url = metadataBaseURL.URLByAppendingMetadataSegment(
                NQString::lowercase(entryPoint->appEntryPointName()) + ".ios.nqqv")) {
            urls.push_back(*url);
        }
    }
    urls.push_back(*metadataBaseURL.URLByAppendingMetadataSegment("app.ios.nqqv"));
    return urls;
}

NQResult<std::string> NQModelLoadOperation::zipFileNameFromURL(const NQURL& url) const {
    std::string name = url.lastPathComponent();
    // Removes the part after the last dot, and the dot, if the given test accepts it; otherwise
    // the name stays as it is.
    auto removeExtension = [&name](auto accepts) {
        if (std::size_t dot = name.rfind('.');
            dot != std::string::npos && accepts(std::string_view(name).substr(dot + 1))) {
            name.resize(dot);
        }
    };
    // The order matters, because just the last extension is looked at: home.ios.nqqv becomes
    // home.ios and then home. The other way round, the first step would see nqqv and remove
    // nothing, leaving home.ios. The second test accepts a prefix, so app.ios17.nqqv also becomes
    // app.
    removeExtension([](std::string_view extension) { return extension == "nqqv"; });
    removeExtension([](std::string_view extension) { return extension.starts_with("ios"); });
    // The check has to follow the removals, since they can produce a new kind of name: "...nqqv"
    // turns into "..", and ".nqqv" into an empty name.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(name)) {
        return NQFailure(*refused);
    }
    return name;
}

std::optional<NQError> NQModelLoadOperation::validateSignatureForNQQVFileAtURL(
    const std::filesystem::path& file, const std::shared_ptr<NQApplication>& application) const {
    // The same test is made again on the data, but doing it here spares reading the file for
    // applications that need no signature.
    if (!miniAppInformation(application)) {
        return std::nullopt;
    }
    NQResult<std::vector<uint8_t>> package = NQFiles::dataWithContentsOfFile(file);
    if (!package) {
        return NQError::defaultNQErrorWithDeveloperDescription("Could not read metadata zip file.");
    }
    return validateSignatureForNQQVData(*package, application);
}

// Returns nothing when the package is accepted, which covers both a verified signature and an
// application without mini-app information. The key is loaded before the signature is looked at,
// so if both are missing, the key's error is the one reported.
std::optional<NQError>
NQModelLoadOperation::validateSignatureForNQQVData(std::span<const uint8_t> package,
                                                   const std::shared_ptr<NQApplication>& application) const {
    const NQMiniAppInformation* information = miniAppInformation(application);
    if (!information) {
        return std::nullopt;
    }
    auto failure = [](std::string_view text) {
        return NQError::defaultNQErrorWithDeveloperDescription(text);
    };
    std::shared_ptr<NQBundle> bundle = NQBundle::mainBundle();
    // A missing main bundle and a missing superapp.crt end in the same error.
    std::optional<std::filesystem::path> keyFile =
        bundle ? bundle->pathForResource("superapp", "crt") : std::nullopt;
    if (!keyFile) {
        return failure("Super-app's public key file not found.");
    }
    NQResult<std::vector<uint8_t>> keyContents = NQFiles::dataWithContentsOfFile(*keyFile);
    if (!keyContents) {
        return failure("Could not read Super-app's public key file.");
    }
    NQResult<std::shared_ptr<NQRSAPublicKey>> key = NQRSAPublicKey::keyWithContents(*keyContents);
    if (!key) {
        return failure("Could not create public key to validate the metadata signature.");
    }
    // Tested before decoding so that an absent signature gets its own message, apart from one that
    // cannot be decoded or decodes to no bytes.
    if (information->signature().empty()) {
        return failure("Metadata signature not found.");
    }
    std::optional<std::vector<uint8_t>> signature = NQBase64::decode(information->signature(), true);
    if (!signature || signature->empty()) {
        return failure("Could not preocess metadata signature.");
    }
    // The signature covers the package's bytes exactly as passed in, so they must not be unpacked
    // or altered beforehand.
    if (!(*key)->verifySignature(package, *signature)) {
        return failure("Invalid signature");
    }
    return std::nullopt;
}
