/*
 * Checks how a data provider's cache policy is chosen from metadata, which defaults apply without
 * one, and what an archive may restore. A table pairs metadata with an expected policy or with
 * none, and one shared check compares every getter and its null-tolerant static counterpart. Each
 * policy that was read goes through the same check again after an archive round trip. The last
 * tests feed hand-made archives to the decoder and place a policy inside a data provider.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/panels/NQWorkWithCacheProperties.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesCahceDisabled.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyAfterElipsedTime.h"
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyEveryTime.h"
#include "NQObjectsModel/panels/NQWorkWithData.h"
#include "NQObjectsModel/panels/NQWorkWithRules.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using nqtest::json;

// The expected answers of one policy. The class name is needed because the other values do not
// tell all kinds apart: the base class and the every-time policy both answer true, 0 and 0. The
// name is only a view, which holds because every policy here is built from string literals.
struct Policy {
    std::string_view className;
    bool cacheEnabled;
    uint8_t frequencyType;
    uint64_t lapse;
};

// Asks every question twice, through the object and through the static functions that also accept
// null, so the two ways cannot drift apart. The context is printed on failure to show which table
// row or object was being checked.
void expectPolicy(const std::shared_ptr<const NQWorkWithCacheProperties>& properties, const Policy& policy,
                  std::string_view context) {
    ASSERT_NE(properties, nullptr) << context;
    EXPECT_EQ(properties->className(), policy.className) << context;
    EXPECT_EQ(properties->cacheEnabled(), policy.cacheEnabled) << context;
    EXPECT_EQ(properties->frequencyType(), policy.frequencyType) << context;
    EXPECT_EQ(properties->frequencyAfterElipsedTime(), policy.lapse) << context;
    EXPECT_EQ(NQWorkWithCacheProperties::isCacheEnabledForProperties(properties), policy.cacheEnabled)
        << context;
    EXPECT_EQ(NQWorkWithCacheProperties::frequencyTypeForProperties(properties), policy.frequencyType)
        << context;
    EXPECT_EQ(NQWorkWithCacheProperties::frequencyAfterElipsedTimeForProperties(properties), policy.lapse)
        << context;
}

TEST(NQWorkWithCacheProperties, ReadsThePolicyOfADataProvider) {
    const struct {
        std::string_view metadata;
        // No value means that the reader must return null. Only a false "@CacheEnabled" or a
        // usable lapse makes a policy: true, or a lapse of 0, gives none. False wins over a lapse
        // of 300, which is dropped and answered as 0. The text "5" counts as the number 5, and the
        // largest unsigned 64-bit value is kept whole, while -3 and "soon" are ignored without an
        // error.
        std::optional<Policy> policy;
    } cases[] = {
        {R"({})", std::nullopt},
        {R"({"@CacheEnabled": true})", std::nullopt},
        {R"({"@CacheEnabled": "true", "@CacheCheckForNewDataLapse": 0})", std::nullopt},
        {R"({"@CacheEnabled": false})", Policy{"NQWorkWithCachePropertiesCahceDisabled", false, 1, 0}},
        {R"({"@CacheEnabled": false, "@CacheCheckForNewDataLapse": 300})",
         Policy{"NQWorkWithCachePropertiesCahceDisabled", false, 1, 0}},
        {R"({"@CacheCheckForNewDataLapse": 300})",
         Policy{"NQWorkWithCachePropertiesFrecuencyAfterElipsedTime", true, 1, 300}},
        {R"({"@CacheCheckForNewDataLapse": "5"})",
         Policy{"NQWorkWithCachePropertiesFrecuencyAfterElipsedTime", true, 1, 5}},
        {R"({"@CacheCheckForNewDataLapse": 18446744073709551615})",
         Policy{"NQWorkWithCachePropertiesFrecuencyAfterElipsedTime", true, 1, UINT64_MAX}},
        {R"({"@CacheCheckForNewDataLapse": -3})", std::nullopt},
        {R"({"@CacheCheckForNewDataLapse": "soon"})", std::nullopt},
        {R"([{"@CacheEnabled": false}])", std::nullopt},
        {R"("@CacheEnabled")", std::nullopt},
    };
    for (const auto& c : cases) {
        auto properties = NQWorkWithCacheProperties::cachePropertiesFromMetadata(json(c.metadata));
        if (!c.policy) {
            EXPECT_EQ(properties, nullptr) << c.metadata;
            continue;
        }
        expectPolicy(properties, *c.policy, c.metadata);
        // The round trip asks for the base type, so the class name check also proves that the
        // archive brings back the concrete subclass.
        expectPolicy(nqtest::roundTrip<NQWorkWithCacheProperties>(properties), *c.policy, c.metadata);
    }
}

TEST(NQWorkWithCacheProperties, NoPolicyMeansTheDefaults) {
    // With no policy the cache is on, with type 0 and lapse 0, so callers can pass a provider's
    // null policy straight in.
    EXPECT_TRUE(NQWorkWithCacheProperties::isCacheEnabledForProperties(nullptr));
    EXPECT_EQ(NQWorkWithCacheProperties::frequencyTypeForProperties(nullptr), 0);
    EXPECT_EQ(NQWorkWithCacheProperties::frequencyAfterElipsedTimeForProperties(nullptr), 0U);
    // Type 1 has a default lapse of 5, which is also what the lapse policy below reports when it
    // is built without an argument.
    EXPECT_EQ(NQWorkWithCacheProperties::defaultFrequencyAfterElipsedTimeForFrequencyType(1), 5U);
    EXPECT_EQ(NQWorkWithCacheProperties::defaultFrequencyAfterElipsedTimeForFrequencyType(2), 0U);

    expectPolicy(std::make_shared<NQWorkWithCacheProperties>(), {"NQWorkWithCacheProperties", true, 0, 0},
                 "base");
    expectPolicy(std::make_shared<NQWorkWithCachePropertiesFrecuencyEveryTime>(),
                 {"NQWorkWithCachePropertiesFrecuencyEveryTime", true, 0, 0}, "every time");
    expectPolicy(std::make_shared<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>(),
                 {"NQWorkWithCachePropertiesFrecuencyAfterElipsedTime", true, 1, 5}, "after a lapse");
    EXPECT_EQ(
        NQWorkWithCachePropertiesFrecuencyAfterElipsedTime(300).description(),
        "<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>: \n\tcache enabled: 1\n\tfrequency type: 1"
        "\n\tafter elipsed time: 300");
}

TEST(NQWorkWithCacheProperties, DecodingRefusesALapseOfAnotherKind) {
    // A missing lapse key is accepted and decodes as 0, not as the default of 5 that the
    // constructor uses. A lapse stored as text is refused even when it reads "300", unlike in
    // metadata, and so is a negative number.
    auto absent =
        nqtest::decodeImpostor<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>([](NQKeyedArchiver&) {});
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->frequencyAfterElipsedTime(), 0U);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>(
                  [](NQKeyedArchiver& coder) { coder.encodeString("300", "frecuencyAfterElipsedTime.nq"); }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>(
                  [](NQKeyedArchiver& coder) { coder.encodeInteger(-1, "frecuencyAfterElipsedTime.nq"); }),
              nullptr);
}

TEST(NQWorkWithCacheProperties, ADataProviderKeepsItsPolicyThroughTheArchive) {
    NQWorkWithData::Fields fields;
    fields.dataProviderName = "Customers";
    fields.cacheProperties = std::make_shared<NQWorkWithCachePropertiesFrecuencyAfterElipsedTime>(300);
    auto decoded = nqtest::roundTrip<NQWorkWithData>(NQWorkWithData::make(std::move(fields)));
    ASSERT_NE(decoded, nullptr);
    expectPolicy(decoded->cacheProperties(),
                 {"NQWorkWithCachePropertiesFrecuencyAfterElipsedTime", true, 1, 300}, "provider");

    // Any other archived object under the policy's key is refused.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithData>([](NQKeyedArchiver& coder) {
                  // These three keys are enough for a provider to decode, so the refusal can come
                  // only from the rules object stored where the policy belongs.
                  coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), "elements.nq");
                  coder.encodeObjectArray(std::vector<std::shared_ptr<const NQObject>>(), "sublevels.nq");
                  coder.encodeString("Customers", "dataProviderName.nq");
                  coder.encodeObject(std::make_shared<NQWorkWithRules>(), "cacheProperties.nq");
              }),
              nullptr);
}

} // namespace
