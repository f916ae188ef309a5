/*
 * Answers configuration switches from the information dictionary of the main bundle. Most go
 * through readOnce, which keeps the first answer in one guarded record for the process, so a main
 * bundle set later does not change them until resetForTesting empties the record. The two slider
 * menu strings are looked up anew at each call. Hosts should therefore set the main bundle before
 * the first switch is asked for.
 */
#include "NQFoundation/bundle/NQUndocumentedConfig.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/threading/NQGuardedSlot.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/utilities/NQUtilities.h"

#include <string_view>

namespace {

const NQValue& infoValue(std::string_view key) {
    return NQBundle::mainBundle()->objectForInfoDictionaryKey(key);
}

// The default applies when the key is missing or its type has no Boolean reading. A string does
// have one, so "NO" or even "maybe" gives false where the default is true.
bool boolSwitch(std::string_view key, bool defaultValue) {
    return NQPlatformBoolValue(infoValue(key)).value_or(defaultValue);
}

// As with Booleans, a string without a number reads as 0 and does not bring in the default.
double doubleSwitch(std::string_view key, double defaultValue) {
    return NQPlatformDoubleValue(infoValue(key)).value_or(defaultValue);
}

// The switches read once per process; a reset forgets them all.
struct OnceReadValues {
    // An empty member means not read yet, so a new switch needs a member of its own here to be
    // remembered and reset.
    std::optional<bool> miniprogramsEnabled;
    std::optional<bool> allowsDatabaseReadsWhileWriting;
    std::optional<double> restUploaderTimeout;
    // Kept as the raw value, because the default comes from the caller and may differ between
    // calls.
    std::optional<NQValue> sliderMenuCollapsedBottomPanelHeight;
    std::optional<double> jpegCompressionQuality;
    std::optional<bool> convertVideosToMP4;
    std::optional<bool> useDocumentsDirectoryForBlobData;
    std::optional<bool> disableUIOptimizedFontEnforcement;
    // The outer optional tells whether the switch was read, the inner one whether it gave a color.
    // With a single optional, a missing color would be looked up again at each call.
    std::optional<std::optional<NQColor>> audioAPIMiniPlayerBackgroundColor;
    std::optional<std::optional<std::set<std::string>>> disabledGridRowIdMatchingByIndexDPNames;
};

NQGuardedSlot<OnceReadValues>& switches() {
    static NQGuardedSlot<OnceReadValues> instance;
    return instance;
}

// The slot argument names the member of the record to use. Test and fill happen inside one call of
// with, and the result is returned by value, so the caller holds no reference into the shared
// record.
template <typename T, typename Read> T readOnce(std::optional<T> OnceReadValues::*slot, Read read) {
    return switches().with([&](OnceReadValues& values) -> T {
        std::optional<T>& value = values.*slot;
        if (!value) {
            value = read();
        }
        return *value;
    });
}

} // namespace

bool NQUndocumentedConfig::isMiniprogramsEnabled() {
    return readOnce(&OnceReadValues::miniprogramsEnabled,
                    [] { return boolSwitch("NQMiniprogramsEnabled", false); });
}

bool NQUndocumentedConfig::allowsDatabaseReadsWhileWriting() {
    return readOnce(&OnceReadValues::allowsDatabaseReadsWhileWriting,
                    [] { return boolSwitch("NQDBAllowsReadsWhileWriting", true); });
}

double NQUndocumentedConfig::restUploaderTimeout() {
    return readOnce(&OnceReadValues::restUploaderTimeout,
                    [] { return doubleSwitch("NQObjectRESTUploaderTimeoutInSeconds", 0); });
}

// The default is applied after the stored value is fetched. With the key missing, a caller passing
// 40 gets 40 and a later one passing 60 gets 60.
double NQUndocumentedConfig::sliderMenuCollapsedBottomPanelHeightWithDefault(double defaultValue) {
    NQValue stored = readOnce(&OnceReadValues::sliderMenuCollapsedBottomPanelHeight,
                              [] { return infoValue("NQSliderMenuCollapsedBottomPanelHeight"); });
    return NQPlatformDoubleValue(stored).value_or(defaultValue);
}

std::optional<std::string> NQUndocumentedConfig::sliderMenuPosition() {
    return NQUtilities::nonEmptyStringFromObject(infoValue("NQNavigationSlide_MainPosition"));
}

std::optional<std::string> NQUndocumentedConfig::sliderMenuButtonImageName() {
    return NQUtilities::stringFromObject(infoValue("NQNavigationSlide_ButtonImage"));
}

double NQUndocumentedConfig::jpegCompressionQualityForImageAPI() {
    return readOnce(&OnceReadValues::jpegCompressionQuality, [] {
        constexpr double defaultQuality = 0.85;
        double quality = doubleSwitch("NQImageAPIJPEGCompressionQuality", defaultQuality);
        // A value out of range is replaced, not clamped: 85 gives 0.85, not 1. NaN fails both
        // comparisons and gives the default too, while a string without a number reads as 0 and is
        // accepted.
        return quality >= 0 && quality <= 1 ? quality : defaultQuality;
    });
}

bool NQUndocumentedConfig::convertVideosToMP4() {
    return readOnce(&OnceReadValues::convertVideosToMP4,
                    [] { return boolSwitch("NQVideoAutomaticallyConvertToMP4", false); });
}

bool NQUndocumentedConfig::useDocumentsDirectoryForBlobData() {
    return readOnce(&OnceReadValues::useDocumentsDirectoryForBlobData,
                    [] { return boolSwitch("NQUseDocumentsDirectoryForBlobData", false); });
}

bool NQUndocumentedConfig::disableUIOptimizedFontEnforcement() {
    return readOnce(&OnceReadValues::disableUIOptimizedFontEnforcement,
                    [] { return boolSwitch("NQDisableUIOptimizedFontEnforcement", false); });
}

std::optional<NQColor> NQUndocumentedConfig::audioAPIMiniPlayerBackgroundColor() {
    return readOnce(&OnceReadValues::audioAPIMiniPlayerBackgroundColor,
                    [] { return NQColor::colorFromValue(infoValue("NQAudioAPIMiniPlayerBackgroundColor")); });
}

std::optional<std::set<std::string>> NQUndocumentedConfig::disabledGridRowIdMatchingByIndexDPNames() {
    std::optional<std::set<std::string>> names =
        readOnce(&OnceReadValues::disabledGridRowIdMatchingByIndexDPNames,
                 []() -> std::optional<std::set<std::string>> {
                     // Evaluated inside the single read, so the outcome of this test is remembered
                     // along with the list until a reset.
                     if (NQUtilities::isZMWApp()) {
                         return std::nullopt;
                     }
                     std::set<std::string> found;
                     NQValue list =
                         NQUtilities::arrayFromObject(infoValue("NQDisabledGridRowIdMatchingByIndexDPNames"));
                     for (const NQValue& item : list.items()) {
                         // Items that give no string are skipped, and the set merges duplicates.
                         if (std::optional<std::string> name = NQUtilities::stringFromObject(item)) {
                             found.insert(std::move(*name));
                         }
                     }
                     // An empty list becomes none, so callers do not meet an empty set.
                     return found.empty() ? std::nullopt : std::optional(std::move(found));
                 });
    // This test stays outside readOnce and is made at each call, so its answer may change without
    // a reset; the remembered names are kept meanwhile.
    return NQUtilities::isZMW() ? std::nullopt : names;
}

void NQUndocumentedConfig::resetForTesting() {
    // Storing a fresh record empties each member, so the next question reads the bundle again. The
    // main bundle itself is left as it is.
    switches().set({});
}
