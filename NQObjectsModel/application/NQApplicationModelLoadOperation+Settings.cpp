// The settings reader of the application load: the settings document, its
// platform entries that fit the running device, and the settings built from them.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplication.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"
#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/application/NQPlatformInfo.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <algorithm>
#include <array>

namespace {

// Settings of metadata older than this version cannot be read.
constexpr std::string_view oldestSupportedMetadataVersion = "15.0.1";

// Compares whole words with their case and returns none for an unknown word. The caller picks the
// meaning of none: an unknown "@OS" drops the entry, an unknown "@Size" becomes Other, and an
// unknown orientation leaves the search open.
template <typename T, std::size_t N>
std::optional<T> lookUp(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view word) {
    for (const auto& [name, value] : table) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, NQPlatformOSType>, 2> osTypes{{
    {"All", NQPlatformOSType::All},
    {"iOS", NQPlatformOSType::iOS},
}};

constexpr std::array<std::pair<std::string_view, NQPlatformDeviceKind>, 4> deviceKinds{{
    {"All", NQPlatformDeviceKind::All},
    {"Phone or Tablet", NQPlatformDeviceKind::PhoneOrTablet},
    {"TV", NQPlatformDeviceKind::TV},
    {"Watch", NQPlatformDeviceKind::Watch},
}};

constexpr std::array<std::pair<std::string_view, NQPlatformSizeType>, 4> sizeTypes{{
    {"All", NQPlatformSizeType::All},
    {"Small", NQPlatformSizeType::Small},
    {"Medium", NQPlatformSizeType::Medium},
    {"Large", NQPlatformSizeType::Large},
}};

constexpr std::array<std::pair<std::string_view, NQInterfaceOrientation>, 3> orientations{{
    {"Portrait", NQInterfaceOrientation::Portrait},
    {"Landscape", NQInterfaceOrientation::Landscape},
    {"Any", NQInterfaceOrientation::Any},
}};

// A bound's minimum: a string's integer value, negatives 0; anything else 0.
uint64_t boundMinimum(const NQValue& value) {
    // Only strings count: "320" gives 320, while the JSON number 320 gives 0.
    if (!value.isString()) {
        return 0;
    }
    std::optional<int64_t> number = NQUtilities::integerNumberFromValue(value);
    // The sign is tested before the cast, since a negative number cast to unsigned would become a
    // huge minimum.
    return number && *number > 0 ? static_cast<uint64_t>(*number) : 0;
}

// A bound's maximum: a string's positive integer value, at least the minimum;
// 0, negatives and anything else are no maximum.
uint64_t boundMaximum(const NQValue& value, uint64_t minimum) {
    if (!value.isString()) {
        return NQPlatformBound::noMaximum;
    }
    std::optional<int64_t> number = NQUtilities::integerNumberFromValue(value);
    if (!number || *number <= 0) {
        return NQPlatformBound::noMaximum;
    }
    // Raising the maximum to the minimum keeps the range from being empty. With a minimum of 320,
    // "300" gives 320 and "480" stays 480.
    return std::max(static_cast<uint64_t>(*number), minimum);
}

// The entry when it names a platform this device is and fits the device; else none.
std::shared_ptr<NQPlatformInfo> fittingPlatformInfo(const NQValue& entry, const NQPlatformDevice& device) {
    std::optional<std::string_view> name = entry["@Name"].asString();
    std::optional<std::string_view> os = entry["@OS"].asString();
    // A missing "@OS" and an unknown one both end as none, so the single test below rejects
    // either. An entry without a string "@Name" is rejected there too.
    std::optional<NQPlatformOSType> osType = os ? lookUp(osTypes, *os) : std::nullopt;
    if (!name || !osType) {
        return nullptr;
    }
    // A missing or empty kind means phone or tablet, but a word outside the table means Other. The
    // two cases must stay apart, or a misspelt kind would pass for the default.
    NQPlatformDeviceKind deviceKind = NQPlatformDeviceKind::PhoneOrTablet;
    if (std::optional<std::string> kind = NQUtilities::nonEmptyStringFromObject(entry["@DeviceKind"])) {
        deviceKind = lookUp(deviceKinds, *kind).value_or(NQPlatformDeviceKind::Other);
    }
    // "@Version" is read only for "iOS" entries. An entry for "All" carries no version, whatever
    // it states.
    std::optional<uint64_t> osVersion;
    if (*osType == NQPlatformOSType::iOS) {
        if (std::optional<std::string> version = NQUtilities::nonEmptyStringFromObject(entry["@Version"])) {
            osVersion = NQUtilities::numericRepresentationFromVersionString(*version);
        }
    }

    NQPlatformSizeType sizeType = NQPlatformSizeType::Other;
    NQPlatformCustomSizeConstraints constraints;
    const NQValue& minimumShortest = entry["@MinimumShortestBound"];
    const NQValue& maximumShortest = entry["@MaximumShortestBound"];
    const NQValue& minimumLongest = entry["@MinimumLongestBound"];
    const NQValue& maximumLongest = entry["@MaximumLongestBound"];
    // One bound is enough to make the size custom, and "@Size" is then not read. With only
    // "@MinimumShortestBound" at "600", the shortest side runs from 600 without a maximum and the
    // longest from 0 without a maximum.
    if (minimumShortest || maximumShortest || minimumLongest || maximumLongest) {
        sizeType = NQPlatformSizeType::Custom;
        // Each minimum must be set before its maximum, because boundMaximum uses it as the lower
        // limit.
        constraints.shortestBound.minimum = boundMinimum(minimumShortest);
        constraints.shortestBound.maximum = boundMaximum(maximumShortest, constraints.shortestBound.minimum);
        constraints.longestBound.minimum = boundMinimum(minimumLongest);
        constraints.longestBound.maximum = boundMaximum(maximumLongest, constraints.longestBound.minimum);
    } else if (std::optional<std::string_view> size = entry["@Size"].asString()) {
        sizeType = lookUp(sizeTypes, *size).value_or(NQPlatformSizeType::Other);
    }
    // The comparison with the device happens in this call. A null result means that the entry does
    // not fit, and the caller skips it.
    return NQPlatformInfo::fittingPlatformInfo(std::string(*name), *osType, osVersion, deviceKind, sizeType,
                                               constraints, entry, device);
}

// The settings of one settings document.
NQResult<std::shared_ptr<NQApplicationSettings>>
settingsFromDocument(NQReadContext& context, const std::string& documentName, const NQValue& document) {
    // The document may hold a connection string: its faults name the document, not its contents.
    if (!document.isDictionary()) {
        return NQFailure(
            context.error(NQValue::string(documentName), "Expected Settings metadata to be a JSON object."));
    }
    const NQValue& config = document["Config"];
    auto inConfig = context.at("Config");
    if (!config.isDictionary()) {
        return NQFailure(context.error(NQValue::string(documentName),
                                       "Could not find Config information in Settings metadata."));
    }

    // The entry point is asked before the platform entries, so its orientation wins: the loop
    // further down fills the orientation only while it is unset.
    std::optional<NQInterfaceOrientation> orientation;
    if (const std::shared_ptr<NQApplicationEntryPoint>& entryPoint = context.entryPoint()) {
        std::optional<uint64_t> value = NQUtilities::unsignedIntegerNumberFromValue(
            entryPoint->valueForAppEntryPointProperty("appDefaultInterfaceOrientation"));
        // A missing value counts as 0. Codes such as 0 or 3 set nothing and leave the choice to
        // the platform entries.
        if (const auto code = value ? static_cast<uint8_t>(*value) : 0; code == 1 || code == 2) {
            orientation = static_cast<NQInterfaceOrientation>(code);
        }
    }

    std::optional<std::string> version;
    // Metadata without a string version is not checked against the oldest supported one and goes
    // on with no version set.
    if (std::optional<std::string_view> text = config["instanceProperties"]["@Version"].asString()) {
        version = std::string(*text);
        // Only a negative comparison fails, so "15.0.1" itself is still accepted.
        if (NQUtilities::comparaVersionString(*version, oldestSupportedMetadataVersion) < 0) {
            // Together with the scope opened above, these two place the error at Config,
            // instanceProperties, @Version.
            auto inVersion = context.at("instanceProperties");
            auto inVersionValue = context.at("@Version");
            return NQFailure(context.located(NQError::defaultNQErrorWithDeveloperDescription(
                "Application metadata was generated with a previous version")));
        }
    }

    const bool convertTimesFromUTC = NQUtilities::boolFromValue(config["@ConvertTimeFromUTC"], false);
    std::optional<std::string> ideConnectionString;
    if (std::optional<std::string_view> text = config["@IDE_ConnectionString"].asString()) {
        ideConnectionString = std::string(*text);
    }
    // A ModelProperties of the wrong kind is handled as a missing one and does not fail the
    // settings. If no sizes come back, the settings constructor puts its defaults in.
    const NQValue& modelProperties = config["ModelProperties"];
    std::shared_ptr<NQApplicationImageUploadSettings> imageUploadSizes =
        NQApplicationImageUploadSettings::imageUploadSettingsFromMetadata(
            modelProperties.isDictionary() ? modelProperties : NQValue::absent());

    // The platform entries that fit this device, best first.
    std::vector<std::shared_ptr<NQPlatformInfo>> platforms;
    // Without a Platforms object the list stays empty, and the style object and navigation style
    // then fall back to the defaults of the settings.
    if (const NQValue& platformList = config["Platforms"]; platformList.isDictionary()) {
        const NQPlatformDevice device = NQPlatformDevice::current();
        // Held in a local so that the array lives as long as the loop over its items.
        const NQValue entries = NQUtilities::arrayFromObject(platformList["Platform"]);
        for (const NQValue& entry : entries.items()) {
            if (!entry.isDictionary()) {
                continue;
            }
            if (std::shared_ptr<NQPlatformInfo> platform = fittingPlatformInfo(entry, device)) {
                platforms.push_back(std::move(platform));
            }
        }
        // Entries with a negative comparison come first. The sort is stable, so entries that
        // compare equal keep their order in the document, which then decides whose values win.
        std::ranges::stable_sort(platforms, [](const auto& a, const auto& b) { return a->compare(b) < 0; });
    }

    // Each value from the best entry that has it.
    std::optional<std::string> styleObjectName;
    NQObjectType styleObjectType = NQObjectType::None;
    std::optional<std::string> navigationStyle;
    std::vector<std::string> validPlatformNames;
    // The values may come from different entries. If the best entry has only a navigation style
    // and the second has both a style and a theme, the navigation style is the first entry's and
    // the theme the second's.
    for (const std::shared_ptr<NQPlatformInfo>& platform : platforms) {
        validPlatformNames.push_back(platform->name());
        // Skips to the next entry rather than leaving the loop, because the names of all fitting
        // entries must still be collected.
        if (styleObjectName && navigationStyle && orientation) {
            continue;
        }
        const NQValue& metadata = platform->metadata();
        if (!styleObjectName) {
            // Name and type are set together from one reference, so they cannot come from two
            // entries. A reference to another type of object is passed over, and a later entry may
            // still supply the style.
            if (auto reference = NQObjectHelper::parseObjectTypeEnumAndName(metadata["@Theme"]);
                reference && (reference->objectType == NQObjectType::Theme ||
                              reference->objectType == NQObjectType::DesignSystem)) {
                styleObjectName = reference->objectName;
                styleObjectType = reference->objectType;
            }
        }
        if (!navigationStyle) {
            navigationStyle = NQUtilities::nonEmptyStringFromObject(metadata["@NavigationStyle"]);
        }
        if (!orientation) {
            if (std::optional<std::string> text =
                    NQUtilities::nonEmptyStringFromObject(metadata["@DefaultLayoutOrientation"])) {
                // An unknown word gives none, so the next entry is tried. "Any" is a found value
                // and ends the search, even if a later entry says "Portrait".
                orientation = lookUp(orientations, *text);
            }
        }
    }

    return std::make_shared<NQApplicationSettings>(
        std::move(version), std::move(styleObjectName), styleObjectType, std::move(navigationStyle),
        convertTimesFromUTC, orientation.value_or(NQInterfaceOrientation::Any), std::move(imageUploadSizes),
        std::move(validPlatformNames), std::move(ideConnectionString));
}

// The entry point's own settings document, else the application's; without
// either, empty settings unless some are set already.
std::optional<NQError> readSettings(NQReadContext& context) {
    // Starts out absent, which the first test below relies on when there is no entry point or its
    // name is empty.
    NQValue document;
    std::string documentName = "settings";
    const std::shared_ptr<NQApplication> application = context.application();
    const std::shared_ptr<NQApplicationEntryPoint> entryPoint =
        application ? application->appEntryPoint() : nullptr;
    if (entryPoint && !entryPoint->appEntryPointName().empty()) {
        // The document is asked for by its lowercased name, and the suffix is added to the name
        // only afterwards, for the error messages. An entry point "Main" is looked up as "main"
        // and reported as "main.settings".
        documentName = NQString::lowercase(entryPoint->appEntryPointName());
        document = NQ_TRY(context.document(documentName, ".settings", false, false));
        documentName += ".settings";
    }
    if (document.isAbsent()) {
        // The name must be set back here, or faults of the application's document would be
        // reported under the entry point's.
        documentName = "settings";
        document = NQ_TRY(context.document(documentName, std::nullopt, false, false));
    }
    if (document.isAbsent()) {
        if (!context.settings()) {
            context.setSettings(std::make_shared<NQApplicationSettings>());
        }
        return std::nullopt;
    }
    return context.readingDocument(documentName, std::nullopt, [&]() -> std::optional<NQError> {
        // When the document cannot be read, the error leaves the lambda before setSettings is
        // called, so the settings held until then remain.
        context.setSettings(NQ_TRY(settingsFromDocument(context, documentName, document)));
        return std::nullopt;
    });
}

} // namespace

// The load step and loadSettingsFrom run the same readSettings, so a change there affects both.
NQ_REGISTRATION(SettingsReader) {
    NQMetadataReaders::steps().add("settings", {NQReadingPlace::Settings, readSettings});
}

// Returns only an error or none. The settings themselves are left in the context.
std::optional<NQError> NQApplicationModelLoadOperation::loadSettingsFrom(const NQMetadataBase& base) {
    NQReadContext& context = readContext(base);
    return context.finished(readSettings(context));
}
