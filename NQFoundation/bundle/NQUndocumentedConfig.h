#pragma once

#include "NQFoundation/ui/NQColor.h"

#include <optional>
#include <set>
#include <string>

// Configuration switches of the application bundle: keys of the main bundle's
// information property list that change behaviour without appearing in the
// metadata. Most are read once per process on first use (safe from any
// thread) and keep their value; resetForTesting() forgets the values read.
class NQUndocumentedConfig {
public:
    NQUndocumentedConfig() = delete;

    // "NQMiniprogramsEnabled", Boolean; false when absent. Read once.
    static bool isMiniprogramsEnabled();
    // "NQDBAllowsReadsWhileWriting", Boolean; true when absent. Read once.
    static bool allowsDatabaseReadsWhileWriting();
    // "NQObjectRESTUploaderTimeoutInSeconds", seconds; 0 when absent. Read once.
    static double restUploaderTimeout();
    // "NQSliderMenuCollapsedBottomPanelHeight": the key is read once, its
    // value converted on every call; the argument when absent or not a number.
    static double sliderMenuCollapsedBottomPanelHeightWithDefault(double defaultValue);
    // "NQNavigationSlide_MainPosition" as a non-empty text (NQUtilities::nonEmptyStringFromObject), read on
    // every call.
    static std::optional<std::string> sliderMenuPosition();
    // "NQNavigationSlide_ButtonImage" as text (NQUtilities::stringFromObject), read on every call.
    static std::optional<std::string> sliderMenuButtonImageName();
    // "NQImageAPIJPEGCompressionQuality", kept when 0 <= value <= 1, else 0.85. Read once.
    static double jpegCompressionQualityForImageAPI();
    // "NQVideoAutomaticallyConvertToMP4", Boolean; false when absent. Read once.
    static bool convertVideosToMP4();
    // "NQUseDocumentsDirectoryForBlobData", Boolean; false when absent. Read once.
    static bool useDocumentsDirectoryForBlobData();
    // "NQDisableUIOptimizedFontEnforcement", Boolean; false when absent. Read once.
    static bool disableUIOptimizedFontEnforcement();
    // "NQAudioAPIMiniPlayerBackgroundColor", a colour text; none when absent or not a colour. Read once.
    static std::optional<NQColor> audioAPIMiniPlayerBackgroundColor();

    // "NQDisabledGridRowIdMatchingByIndexDPNames": the names of a list (one
    // value counts as a list of one); none for an empty list, in the
    // prototyping host application (not read there) and while a prototyping
    // host runs a prototyped application. Read once.
    static std::optional<std::set<std::string>> disabledGridRowIdMatchingByIndexDPNames();

    // Forgets every value read, so that the next call reads the main bundle again.
    static void resetForTesting();
};
