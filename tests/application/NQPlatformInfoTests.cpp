/*
 * Checks which platform entries a device accepts and how entries rank against each other. The
 * fitting tests hand over a fixed phone or tablet explicitly and read a null result as a refusal.
 * The tests of current values and of ordering depend on the shared NQDevice state instead, so they
 * create an NQScopedDevice before touching it. The ordering test then uses one ranked list both
 * for pairwise comparison and for sorting.
 */
#include "NQObjectsModel/application/NQPlatformInfo.h"

#include "NQFoundation/device/NQDevice.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using OS = NQPlatformOSType;
using Kind = NQPlatformDeviceKind;
using Size = NQPlatformSizeType;

// Passed as a maximum, this leaves a side open upwards: bounds(400, none, 0, none) refuses the
// phone's 390 but admits the tablet's 820.
constexpr uint64_t none = NQPlatformBound::noMaximum;

// The major version sits from bit 32 upwards, so versions compare as plain integers. The ull
// suffix is needed because shifting a 32-bit int by 32 is undefined.
NQPlatformDevice phone() {
    return {Kind::PhoneOrTablet, Size::Small, (17ull << 32), 390, 844};
}

// Has the same system version as the phone, so a version case must give the same answer for both
// devices; kind is equal too, and only size and sides tell them apart.
NQPlatformDevice tablet() {
    return {Kind::PhoneOrTablet, Size::Large, (17ull << 32), 820, 1180};
}

// The pair for the shortest side comes first. Swapping the pairs still compiles, since all four
// values have one type.
NQPlatformCustomSizeConstraints bounds(uint64_t shortMin, uint64_t shortMax, uint64_t longMin,
                                       uint64_t longMax) {
    return {{shortMin, shortMax}, {longMin, longMax}};
}

// The defaults let a test spell out just the properties it ranks. Size comes before version here,
// while the constructor takes version and kind before size.
std::shared_ptr<NQPlatformInfo> entry(const char* name, OS os, Size size,
                                      std::optional<uint64_t> version = {},
                                      NQPlatformCustomSizeConstraints constraints = {},
                                      Kind kind = Kind::All) {
    return std::make_shared<NQPlatformInfo>(name, os, version, kind, size, constraints,
                                            NQValue::dictionary({}));
}

} // namespace

TEST(NQPlatformInfo, FittingRule) {
    struct Case {
        const char* title;
        OS os;
        Kind kind;
        Size size;
        std::optional<uint64_t> version;
        NQPlatformCustomSizeConstraints constraints;
        bool fitsPhone;
        bool fitsTablet;
    };
    // A version acts as a minimum: 17 << 32 equals the device's and fits, while adding 1 << 16
    // exceeds it and is refused. Bounds include both ends, as 390 to 390 and 844 to 844 admit the
    // 390 by 844 phone. Medium fits neither device because one is small and the other large.
    const Case cases[] = {
        {"all of everything", OS::All, Kind::All, Size::All, {}, {}, true, true},
        {"other system", OS::Other, Kind::All, Size::All, {}, {}, false, false},
        {"phone or tablet kind", OS::iOS, Kind::PhoneOrTablet, Size::All, {}, {}, true, true},
        {"TV", OS::iOS, Kind::TV, Size::All, {}, {}, false, false},
        {"watch", OS::All, Kind::Watch, Size::All, {}, {}, false, false},
        {"other kind", OS::All, Kind::Other, Size::All, {}, {}, false, false},
        {"small", OS::iOS, Kind::All, Size::Small, {}, {}, true, false},
        {"large", OS::iOS, Kind::All, Size::Large, {}, {}, false, true},
        {"medium", OS::iOS, Kind::All, Size::Medium, {}, {}, false, false},
        {"no size", OS::iOS, Kind::All, Size::Other, {}, {}, false, false},
        {"version reached", OS::iOS, Kind::All, Size::All, (17ull << 32), {}, true, true},
        {"version above", OS::iOS, Kind::All, Size::All, (17ull << 32) | (1 << 16), {}, false, false},
        {"shortest minimum 400",
         OS::iOS,
         Kind::All,
         Size::Custom,
         {},
         bounds(400, none, 0, none),
         false,
         true},
        {"no bounds", OS::iOS, Kind::All, Size::Custom, {}, bounds(0, none, 0, none), true, true},
        {"exact bounds", OS::iOS, Kind::All, Size::Custom, {}, bounds(390, 390, 844, 844), true, false},
        {"longest maximum 900", OS::All, Kind::All, Size::Custom, {}, bounds(0, none, 0, 900), true, false},
    };
    for (const Case& test : cases) {
        // All rows share one expectation, so the title is what identifies the failing row in the
        // output.
        SCOPED_TRACE(test.title);
        for (auto [device, fits] :
             {std::pair{phone(), test.fitsPhone}, std::pair{tablet(), test.fitsTablet}}) {
            auto info =
                NQPlatformInfo::fittingPlatformInfo("P", test.os, test.version, test.kind, test.size,
                                                    test.constraints, NQValue::dictionary({}), device);
            EXPECT_EQ(info != nullptr, fits) << (device.sizeType == Size::Large ? "tablet" : "phone");
        }
    }
}

TEST(NQPlatformInfo, FittingEntryIsStoredWithTheDevicesValues) {
    auto forKind =
        NQPlatformInfo::fittingPlatformInfo("P", OS::iOS, {}, Kind::PhoneOrTablet, Size::Large, {},
                                            NQValue::dictionary({{"@Name", NQValue::string("P")}}), tablet());
    ASSERT_TRUE(forKind);
    EXPECT_EQ(forKind->deviceKind(), Kind::PhoneOrTablet);
    EXPECT_EQ(forKind->sizeType(), Size::Large);
    EXPECT_EQ(forKind->metadata()["@Name"], NQValue::string("P"));

    // Bounds of 5 to 6 and 7 to 8 would exclude a 390 by 844 phone. A non-null result therefore
    // shows that bounds are ignored when the size is not Custom. The stored size stays All
    // although the phone is Small.
    auto forAll = NQPlatformInfo::fittingPlatformInfo("P", OS::All, {}, Kind::All, Size::All,
                                                      bounds(5, 6, 7, 8), NQValue(), phone());
    ASSERT_TRUE(forAll);
    EXPECT_EQ(forAll->deviceKind(), Kind::All);
    EXPECT_EQ(forAll->sizeType(), Size::All);
    EXPECT_EQ(forAll->customSizeConstraints(), NQPlatformCustomSizeConstraints{})
        << "only custom entries keep bounds";
}

TEST(NQPlatformInfo, CurrentDeviceValues) {
    NQScopedDevice scopedDevice;
    EXPECT_EQ(NQPlatformInfo::currentDeviceKind(), Kind::PhoneOrTablet);
    NQDevice::setKind(NQDeviceKind::Tablet);
    // The longer side is given first on purpose: getting 820 as the shortest side shows that the
    // sides are ordered by value, not by position.
    NQDevice::setScreenSize({1180, 820});
    EXPECT_EQ(NQPlatformInfo::currentDeviceSizeType(), Size::Large);
    NQPlatformDevice device = NQPlatformDevice::current();
    EXPECT_EQ(device.shortestSide, 820);
    EXPECT_EQ(device.longestSide, 1180);
    // After the reset the device must be a small one on version 17 again, which the two
    // expectations below confirm.
    NQDevice::reset();
    EXPECT_EQ(NQPlatformInfo::currentDeviceSizeType(), Size::Small);
    EXPECT_EQ(NQPlatformDevice::current().systemVersion, 17ull << 32);
}

// The system is weighed before the size, so a custom entry for another system with a minimum of
// 900 still comes last. Within iOS, custom sizes lead, then the device's own size, then All, then
// Other. Among custom entries a minimum of 400 beats 300, a stated maximum beats none, and version
// 15 beats 13, which beats no version. A specific kind beats All.
TEST(NQPlatformInfo, OrderOfFittingEntries) {
    NQScopedDevice device; // a phone: its size type is small
    // Expected order, best first; neighbours marked equal compare 0.
    const std::vector<std::shared_ptr<NQPlatformInfo>> expected = {
        entry("ios-custom-400", OS::iOS, Size::Custom, {}, bounds(400, none, 0, none)),
        entry("ios-custom-300-max-500", OS::iOS, Size::Custom, {}, bounds(300, 500, 0, none)),
        entry("ios-custom-300-v15", OS::iOS, Size::Custom, 15ull << 32, bounds(300, none, 0, none)),
        entry("ios-custom-300-v13", OS::iOS, Size::Custom, 13ull << 32, bounds(300, none, 0, none)),
        entry("ios-custom-300", OS::iOS, Size::Custom, {}, bounds(300, none, 0, none)),
        entry("ios-small", OS::iOS, Size::Small),
        entry("ios-all", OS::iOS, Size::All),
        entry("ios-other-size", OS::iOS, Size::Other),
        entry("all-small-kind", OS::All, Size::Small, {}, {}, Kind::PhoneOrTablet),
        entry("all-small", OS::All, Size::Small),
        entry("other-os", OS::Other, Size::Custom, {}, bounds(900, none, 0, none)),
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A null argument ranks after any of these entries.
        EXPECT_EQ(expected[i]->compare(nullptr), -1);
        EXPECT_EQ(expected[i]->compare(expected[i]), 0);
        // Comparing all 55 pairs in both directions, not just neighbours, verifies the consistent
        // ordering that std::sort requires of its comparator.
        for (std::size_t j = i + 1; j < expected.size(); ++j) {
            EXPECT_EQ(expected[i]->compare(expected[j]), -1)
                << expected[i]->name() << " before " << expected[j]->name();
            EXPECT_EQ(expected[j]->compare(expected[i]), 1)
                << expected[j]->name() << " after " << expected[i]->name();
        }
    }
    std::vector<std::shared_ptr<NQPlatformInfo>> shuffled = expected;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // std::sort is not stable, so the exact match below depends on no two entries comparing equal.
    // The vectors compare shared pointers, which means the same objects must return to their
    // places.
    std::sort(shuffled.begin(), shuffled.end(),
              [](const auto& a, const auto& b) { return a->compare(b) < 0; });
    EXPECT_EQ(shuffled, expected);
}

TEST(NQPlatformInfo, EntriesWithoutVersionCompareEqual) {
    // The names differ while the result is 0, so a name does not break ties.
    auto first = entry("a", OS::iOS, Size::Small);
    auto second = entry("b", OS::iOS, Size::Small);
    EXPECT_EQ(first->compare(second), 0);
    EXPECT_EQ(second->compare(first), 0);
    auto sameVersion = entry("c", OS::iOS, Size::Small, 15ull << 32);
    auto alsoSameVersion = entry("d", OS::iOS, Size::Small, 15ull << 32);
    EXPECT_EQ(sameVersion->compare(alsoSameVersion), 0);
    // Medium and large on a phone are both "not the device's size": equal in that step.
    EXPECT_EQ(entry("m", OS::iOS, Size::Medium)->compare(entry("l", OS::iOS, Size::Large)), 0);
}

TEST(NQPlatformInfo, Description) {
    // Enumerators are printed as numbers, so renumbering the system, kind or size enum changes
    // this text. The version appears as its raw integer, and a missing one as "(null)".
    auto info = entry("Phone", OS::iOS, Size::Custom, 7, bounds(1, 2, 3, 4), Kind::PhoneOrTablet);
    EXPECT_EQ(info->description(),
              "<NQPlatformInfo>\n\tname: Phone\n\tos: 2\n\tversion: 7\n\tkind: 2\n\tsize: 5"
              "\n\tmin shortest bound: 1\n\tmax shortest bound: 2\n\tmin longuest bound: 3"
              "\n\tmax longuest bound: 4");
    EXPECT_NE(entry("x", OS::All, Size::All)->description().find("version: (null)"), std::string::npos);
}
