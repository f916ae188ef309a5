/*
 * Builds the application model, saves it to an archive and restores it, keeping the state derived
 * from its fields in step. A mini-app's model is made by the ordinary creation and then given its
 * identifier. Creation and decoding both set the server URL through the one setter that also makes
 * the reachability monitor, as the monitor is not archived. The embedded flag depends on the UUID
 * and the mini-app identifier, so these must be in place before the flags are filtered.
 */
#include "NQObjectsModel/model/NQApplicationModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/reachability/NQReachability.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQFoundation/uuid/NQUUID.h"
#include "NQObjectsModel/application/NQAppEntryPointProperty.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/model/NQModel.h"

NQ_REGISTER_CODING_CLASS(NQApplicationModel)

namespace {
// These keys are the archive format. Changing one makes existing archives lose that field, and for
// the server URL, main entry point, UUID or settings it makes decoding fail altogether.
constexpr std::string_view serverBaseUrlKey = "serverBaseUrl.nq";
constexpr std::string_view serverTypeKey = "serverType.nq";
constexpr std::string_view mainEntryPointKey = "mainEntryPoint.nq";
constexpr std::string_view uuidKey = "UUID.nq";
constexpr std::string_view versionKey = "version.nq";
constexpr std::string_view minorVersionKey = "miversion.nq";
constexpr std::string_view majorVersionKey = "maversion.nq";
constexpr std::string_view settingsKey = "settings.nq";
constexpr std::string_view enableTestModeKey = "enableTestMode.nq";
constexpr std::string_view modelFlagsKey = "modelFlags.nq";
// The spelling of the stored key must stay as it is: archives already written with it would
// otherwise decode without their mini-app identifier.
constexpr std::string_view miniAppIdKey = "mimiAppId.nq";

// Versions are archived as 32-bit integers; the bits are kept as they are.
uint32_t decodedVersion(NQKeyedUnarchiver& coder, std::string_view key) {
    // Undoes the signed cast made when encoding: version 4294967295 is stored as -1 and comes back
    // as 4294967295. A missing key gives 0.
    return static_cast<uint32_t>(coder.decodeInt32(key).value_or(0));
}
} // namespace

std::optional<NQApplicationModel::BaseColorScheme>
NQApplicationModel::BaseColorSchemeFromRawValue(int64_t rawValue) {
    // The bound is the last enumerator, so a scheme added after dark is refused until this line
    // names it.
    if (rawValue < 0 || rawValue > static_cast<int64_t>(BaseColorScheme::dark)) {
        return std::nullopt;
    }
    return static_cast<BaseColorScheme>(rawValue);
}

std::shared_ptr<NQApplicationModel>
NQApplicationModel::create(std::optional<NQURL> serverBaseUrl, int64_t serverType,
                           std::optional<std::string> appUUID, uint32_t version, uint32_t minorVersion,
                           uint32_t majorVersion, std::shared_ptr<NQApplicationEntryPoint> entryPoint,
                           NQKBObjectsTables tables, std::shared_ptr<NQResources> resources,
                           std::shared_ptr<NQApplicationSettings> settings) {
    // Only an absent UUID is replaced by a random one; a given string is kept without a check of
    // its form.
    std::string uuid = appUUID ? std::move(*appUUID) : NQUUID::random().UUIDString();
    auto model = std::make_shared<NQApplicationModel>(
        ApplicationModelConstructionKey(), serverType, std::move(uuid), version, minorVersion, majorVersion,
        std::move(entryPoint), std::move(tables), std::move(resources), std::move(settings));
    // The constructor leaves this step and the server URL to create. Its key type is private, so
    // code outside the class cannot use that constructor and miss them.
    model->adoptObjects();
    // Goes through the setter so that the URL and its monitor are made together. Without a URL the
    // setter returns early and the model has no monitor.
    model->setServerBaseUrl(std::move(serverBaseUrl));
    // Both conditions are needed: the placeholder UUID alone does not mark the model in a bundle
    // without an embedded application.
    if (model->_uuid == embeddedApplicationUUID && NQApplication::hasEmbeddedApp()) {
        model->_modelFlags |= embeddedApplicationModelFlag;
    }
    return model;
}

std::shared_ptr<NQApplicationModel> NQApplicationModel::miniAppWithIdentifier(
    std::string miniAppId, std::optional<NQURL> serverBaseUrl, int64_t serverType,
    std::optional<std::string> appUUID, uint32_t version, uint32_t minorVersion, uint32_t majorVersion,
    std::shared_ptr<NQApplicationEntryPoint> entryPoint, NQKBObjectsTables tables,
    std::shared_ptr<NQResources> resources, std::shared_ptr<NQApplicationSettings> settings) {
    // Tested before anything is built; callers must be ready for a null result.
    if (!NQMiniProgramsHelper::isEnabled()) {
        return nullptr;
    }
    auto model =
        create(std::move(serverBaseUrl), serverType, std::move(appUUID), version, minorVersion, majorVersion,
               std::move(entryPoint), std::move(tables), std::move(resources), std::move(settings));
    model->_miniAppId = std::move(miniAppId);
    // create ran before the identifier was set, so with the placeholder UUID it may have marked
    // the model embedded. Clearing bit 0 turns flags of 1 into 0 and leaves the other bits alone.
    model->_modelFlags &= ~embeddedApplicationModelFlag;
    return model;
}

// The test mode is read from the member _mainEntryPoint, because the parameter has already been
// moved from. This relies on the class declaring _mainEntryPoint before _enableTestMode, since
// members are initialised in declaration order, not in the order of this list.
NQApplicationModel::NQApplicationModel(ApplicationModelConstructionKey, int64_t serverType, std::string uuid,
                                       uint32_t version, uint32_t minorVersion, uint32_t majorVersion,
                                       std::shared_ptr<NQApplicationEntryPoint> entryPoint,
                                       NQKBObjectsTables tables, std::shared_ptr<NQResources> resources,
                                       std::shared_ptr<NQApplicationSettings> settings)
    : NQKBObjectsModel(ConstructionKey(), std::move(tables), std::move(resources)), _serverType(serverType),
      _mainEntryPoint(std::move(entryPoint)), _uuid(std::move(uuid)), _version(version),
      _minorVersion(minorVersion), _majorVersion(majorVersion), _settings(std::move(settings)),
      _enableTestMode(_mainEntryPoint &&
                      NQUtilities::boolFromValue(_mainEntryPoint->valueForAppEntryPointProperty(
                                                     NQAppEntryPointProperty::appEnableTestMode),
                                                 false)) {}

// Null when there is no current model, and also when its application model is of another type, as
// the dynamic cast then fails.
std::shared_ptr<NQApplicationModel> NQApplicationModel::currentModel() {
    auto model = NQModel::currentModel();
    return model ? std::dynamic_pointer_cast<NQApplicationModel>(model->appModel()) : nullptr;
}

void NQApplicationModel::setServerBaseUrl(std::optional<NQURL> serverBaseUrl) {
    // Setting an equal URL must change nothing, or a monitor already running would be swapped for
    // one that is not started.
    if (serverBaseUrl == _serverBaseUrl) {
        return;
    }
    _serverBaseUrl = std::move(serverBaseUrl);
    auto host = _serverBaseUrl ? _serverBaseUrl->host() : std::nullopt;
    // An empty host counts as none, as in a file URL with three slashes. The assignment only drops
    // this model's reference to the old monitor; it neither stops that one nor starts the new one.
    _hostReachability = host && !host->empty() ? NQReachability::reachabilityWithHostName(*host) : nullptr;
}

// Replaces the whole set of flags instead of adding to it. On an ordinary model 5 is stored as 4:
// bit 0 is removed and bit 2 is kept.
void NQApplicationModel::setModelFlags(uint64_t modelFlags) {
    if (_uuid != embeddedApplicationUUID || _miniAppId) {
        modelFlags &= ~embeddedApplicationModelFlag;
    }
    _modelFlags = modelFlags;
}

std::shared_ptr<NQQVObjectModel> NQApplicationModel::mainEntryPointObjectModel() const {
    if (!_mainEntryPoint) {
        return nullptr;
    }
    // The entry point's type chooses which kind of object its name is looked up among. A type
    // matching neither case leaves the switch and gives null.
    switch (_mainEntryPoint->appEntryPointType()) {
    case NQApplicationEntryPointType::WorkWith:
        return workWithForName(_mainEntryPoint->appEntryPointName());
    case NQApplicationEntryPointType::Menu:
        return dashboardForName(_mainEntryPoint->appEntryPointName());
    }
    return nullptr;
}

std::optional<std::string> NQApplicationModel::appName() const {
    return _mainEntryPoint ? std::optional<std::string>(_mainEntryPoint->appEntryPointName()) : std::nullopt;
}

void NQApplicationModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQKBObjectsModel::encodeWithCoder(coder);
    // A model without a URL can still be encoded, but initWithCoder refuses the resulting archive.
    coder.encodeString(_serverBaseUrl ? std::optional<std::string>(_serverBaseUrl->absoluteString())
                                      : std::nullopt,
                       serverBaseUrlKey);
    coder.encodeInteger(_serverType, serverTypeKey);
    coder.encodeObject(_mainEntryPoint, mainEntryPointKey);
    coder.encodeString(_uuid, uuidKey);
    coder.encodeInt32(static_cast<int32_t>(_version), versionKey);
    coder.encodeInt32(static_cast<int32_t>(_minorVersion), minorVersionKey);
    coder.encodeInt32(static_cast<int32_t>(_majorVersion), majorVersionKey);
    coder.encodeObject(_settings, settingsKey);
    coder.encodeBool(_enableTestMode, enableTestModeKey);
    coder.encodeUnsignedInteger(_modelFlags, modelFlagsKey);
    coder.encodeString(_miniAppId, miniAppIdKey);
}

bool NQApplicationModel::initWithCoder(NQKeyedUnarchiver& coder) {
    std::optional<std::string> serverBaseUrlString = coder.decodeString(serverBaseUrlKey);
    std::optional<NQURL> serverBaseUrl =
        serverBaseUrlString ? NQURL::URLWithString(*serverBaseUrlString) : std::optional<NQURL>();
    std::optional<std::string> uuid = coder.decodeString(uuidKey);
    auto mainEntryPoint = coder.decodeObjectOfClass<NQApplicationEntryPoint>(mainEntryPointKey);
    auto settings = coder.decodeObjectOfClass<NQApplicationSettings>(settingsKey);
    // The required values are held in locals until all four are known to be present, so a refusal
    // here leaves the model untouched. NQURL::URLWithString giving no URL counts as missing too.
    if (!serverBaseUrl || !uuid || !mainEntryPoint || !settings) {
        return false;
    }
    // The container's part must succeed before this class assigns any field of its own.
    if (!NQKBObjectsModel::initWithCoder(coder)) {
        return false;
    }
    setServerBaseUrl(std::move(serverBaseUrl));
    _uuid = std::move(*uuid);
    _mainEntryPoint = std::move(mainEntryPoint);
    _settings = std::move(settings);
    // From here on a missing key is no failure: numbers fall back to 0 and the test mode to false.
    _serverType = coder.decodeInt64(serverTypeKey).value_or(0);
    _version = decodedVersion(coder, versionKey);
    _minorVersion = decodedVersion(coder, minorVersionKey);
    _majorVersion = decodedVersion(coder, majorVersionKey);
    // Taken from the archive and not worked out again from the entry point, as the constructor
    // does.
    _enableTestMode = coder.decodeBool(enableTestModeKey).value_or(false);
    _miniAppId = coder.decodeString(miniAppIdKey);
    // Must come after _uuid and _miniAppId are assigned, because setModelFlags tests both; run
    // earlier, it would judge bit 0 by the values from before decoding. An archived 1 survives
    // only with the placeholder UUID and no mini-app identifier.
    setModelFlags(coder.decodeUInt64(modelFlagsKey).value_or(0));
    return true;
}

// Shows only the main version, not the minor or major one, so two models that differ in those
// alone print the same text.
std::string NQApplicationModel::description() const {
    return "<NQApplicationModel " + _uuid + " " +
           (_serverBaseUrl ? _serverBaseUrl->absoluteString() : "(null)") + " " +
           appName().value_or("(null)") + " version " + std::to_string(_version) + ">";
}
