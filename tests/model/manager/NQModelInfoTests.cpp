#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQModelInfo.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The running process: system version "17.4" unless a case says otherwise,
// the bundle's metadata version as given, the prototyping-host mode as given.
class ProcessScope {
public:
    ProcessScope(const NQValue& bundleMetadataVersion, bool prototypingHost)
        : _mainBundle(NQBundle::bundleWithInfoDictionary("/nonexistent", info(bundleMetadataVersion))) {
        NQDevice::setSystemVersion("17.4");
        NQUtilities::setIsZMW(prototypingHost);
    }

private:
    static NQValue info(const NQValue& bundleMetadataVersion) {
        NQValueDictionaryBuilder info;
        if (!bundleMetadataVersion.isAbsent()) {
            info.set("NQMetadataVersion", bundleMetadataVersion);
        }
        return info.build();
    }

    NQScopedMainBundle _mainBundle;
    NQScopedDevice _device;
    NQScopedUtilitiesSwitches _switches;
};

constexpr uint64_t systemVersion17_4 = (uint64_t{17} << 32) | (uint64_t{4} << 16);

// What an archive of a model info holds; none leaves the key out.
struct ArchivedInfo {
    std::optional<int64_t> compatibilityVersion = 234;
    std::optional<int64_t> deviceSystemVersion = static_cast<int64_t>(systemVersion17_4);
    std::optional<int64_t> localMetadataVersion = 7;
    std::optional<int32_t> wordSize = 64;
};

struct CompatibilityCase {
    std::string name;
    ArchivedInfo archived;
    NQValue bundleMetadataVersion;
    bool prototypingHost = false;
    bool compatible = false;
};

void PrintTo(const CompatibilityCase& c, std::ostream* stream) {
    *stream << c.name;
}

std::vector<CompatibilityCase> compatibilityCases() {
    ArchivedInfo matching;
    ArchivedInfo otherLibraryVersion = matching;
    otherLibraryVersion.compatibilityVersion = 233;
    ArchivedInfo noLibraryVersion = matching;
    noLibraryVersion.compatibilityVersion = std::nullopt;
    ArchivedInfo otherSystem = matching;
    otherSystem.deviceSystemVersion = static_cast<int64_t>(uint64_t{16} << 32);
    ArchivedInfo noSystem = matching;
    noSystem.deviceSystemVersion = std::nullopt;
    ArchivedInfo wordSize32 = matching;
    wordSize32.wordSize = 32;
    ArchivedInfo noWordSize = matching;
    noWordSize.wordSize = std::nullopt;
    ArchivedInfo otherMetadata = matching;
    otherMetadata.localMetadataVersion = 8;

    const NQValue seven = NQValue::integer(7);
    return {
        {"AllMatching", matching, seven, false, true},
        {"OtherLibraryVersion", otherLibraryVersion, seven, false, false},
        {"NoLibraryVersion", noLibraryVersion, seven, false, false},
        {"OtherDeviceSystemVersion", otherSystem, seven, false, false},
        {"NoDeviceSystemVersionReadsAsCurrent", noSystem, seven, false, true},
        {"WordSize32", wordSize32, seven, false, false},
        {"NoWordSizeReadsAs32", noWordSize, seven, false, false},
        {"OtherMetadataVersion", otherMetadata, seven, false, false},
        {"MetadataVersionAsText", matching, NQValue::string("7"), false, true},
        {"NoBundleMetadataVersionIsNotCompared", otherMetadata, NQValue(), false, true},
        {"BundleMetadataVersionNotANumberIsNotCompared", otherMetadata, NQValue::string("seven"), false, true},
        {"PrototypingHostDoesNotCompareMetadata", otherMetadata, seven, true, true},
        {"PrototypingHostStillComparesTheSystem", otherSystem, seven, true, false},
        {"PrototypingHostStillComparesTheLibrary", otherLibraryVersion, seven, true, false},
    };
}

class NQModelInfoCompatibility : public testing::TestWithParam<CompatibilityCase> {};

TEST_P(NQModelInfoCompatibility, FollowsTheTable) {
    const CompatibilityCase& c = GetParam();
    ProcessScope process(c.bundleMetadataVersion, c.prototypingHost);
    const ArchivedInfo archived = c.archived;
    auto info = nqtest::decodeImpostor<NQModelInfo>("NQModelInfo", [archived](NQKeyedArchiver& coder) {
        if (archived.compatibilityVersion) {
            coder.encodeInteger(*archived.compatibilityVersion, "compVersion.nq");
        }
        if (archived.deviceSystemVersion) {
            coder.encodeInteger(*archived.deviceSystemVersion, "compDeviceSystemVersion.nq");
        }
        if (archived.localMetadataVersion) {
            coder.encodeInteger(*archived.localMetadataVersion, "localMetadataVersion.nq");
        }
        if (archived.wordSize) {
            coder.encodeInt32(*archived.wordSize, "archWordSize.nq");
        }
    });
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->isModelInfoCompatible(), c.compatible);
}

INSTANTIATE_TEST_SUITE_P(Table, NQModelInfoCompatibility, testing::ValuesIn(compatibilityCases()),
                         [](const testing::TestParamInfo<CompatibilityCase>& info) { return info.param.name; });

TEST(NQModelInfo, ANewInfoDescribesTheRunningProcessAndSurvivesTheArchive) {
    ProcessScope process(NQValue::integer(12), false);
    auto info = std::make_shared<NQModelInfo>();
    EXPECT_EQ(info->compatibilityVersion(), 234u);
    EXPECT_EQ(info->compatibilityDeviceSystemVersion(), systemVersion17_4);
    EXPECT_EQ(info->localMetadataVersion(), 12u);
    EXPECT_EQ(info->architectureWordSize(), 64u);
    EXPECT_TRUE(info->isModelInfoCompatible());

    auto decoded = nqtest::roundTrip<NQModelInfo>(info);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->compatibilityVersion(), 234u);
    EXPECT_EQ(decoded->compatibilityDeviceSystemVersion(), systemVersion17_4);
    EXPECT_EQ(decoded->localMetadataVersion(), 12u);
    EXPECT_EQ(decoded->architectureWordSize(), 64u);
    EXPECT_TRUE(decoded->isModelInfoCompatible());

    NQDevice::setSystemVersion("18.0");
    EXPECT_FALSE(decoded->isModelInfoCompatible());
}

TEST(NQModelInfo, TheCurrentMetadataVersionIsUnknownWhereNotAnUnsigned32BitNumber) {
    struct Row {
        NQValue value;
        bool prototypingHost;
        uint64_t expected;
    };
    const std::vector<Row> rows = {
        {NQValue::integer(41), false, 41},
        {NQValue::string("41"), false, 41},
        {NQValue::integer(41), true, NQModelInfo::unknownLocalMetadataVersion},
        {NQValue(), false, NQModelInfo::unknownLocalMetadataVersion},
        {NQValue::integer(-1), false, NQModelInfo::unknownLocalMetadataVersion},
        {NQValue::integer(int64_t{1} << 32), false, NQModelInfo::unknownLocalMetadataVersion},
        {NQValue::string("4x"), false, NQModelInfo::unknownLocalMetadataVersion},
    };
    for (const Row& row : rows) {
        ProcessScope process(row.value, row.prototypingHost);
        EXPECT_EQ(NQModelInfo::currentLocalMetadataVersion(), row.expected) << row.value.description();
    }
}

} // namespace
