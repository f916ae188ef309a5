/*
 * Builds panel objects from dictionaries of instance properties and checks what their accessors
 * answer, what description() prints and what survives a keyed archive. Input takes two routes:
 * metadata goes through the constructor, which turns an unusable property into none or Inherit,
 * while archived fields go through decoding, which answers null for the whole object when a field
 * breaks its rules. The round-trip test joins the two routes, and the last test writes archive
 * keys by hand to reach states that the constructor does not produce.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;

// Takes the members by value so that a test can write them as a braced list in place; the vector
// is then moved into the dictionary value.
NQValue properties(std::vector<std::pair<std::string, NQValue>> members) {
    return NQValue::dictionary(std::move(members));
}

TEST(NQQVObjectModel, ReadsItsInstanceProperties) {
    NQQVObjectModel object("WorkWithCustomer",
                           properties({
                               {"@IntegratedSecurityLevel", NQValue::string("SecurityLow")},
                               {"@Version", NQValue::string("3")},
                               {"@idConnectivitySupport", NQValue::integer(2)},
                               {"@idNotificationSettingsPanel",
                                NQValue::string("d82625fd-5892-40b0-99c9-5c8559c197fc-NotificationSettings")},
                           }));
    EXPECT_EQ(object.name(), "WorkWithCustomer");
    EXPECT_EQ(object.securityLevel(), "SecurityLow");
    EXPECT_EQ(object.metadataVersion(), "3");
    // Code 2 reads as Offline. The property may also be text: the round-trip test passes "Offline"
    // and expects the same value.
    EXPECT_EQ(object.connectivitySupport(), NQConnectivitySupportType::Offline);
    // Only the part after the identifier is kept. The identifier has hyphens of its own, so
    // cutting at the first one would leave "5892-40b0-..." instead of "NotificationSettings".
    EXPECT_EQ(object.notificationSettingsPanelName(), "NotificationSettings");
    EXPECT_EQ(object.businessComponent(), std::nullopt);
    EXPECT_EQ(object.parentModelObject(), nullptr);
}

TEST(NQQVObjectModel, UnusableInstancePropertiesGiveNone) {
    // The first three values are not dictionaries at all. The last is one, with each entry
    // unusable in its own way: an empty string, an array where text is expected, a code that names
    // no connectivity type, and a reference to the wrong kind of object.
    const NQValue cases[] = {
        NQValue(),
        NQValue::null(),
        NQValue::string("not a dictionary"),
        properties({
            {"@IntegratedSecurityLevel", NQValue::string("")},
            {"@Version", NQValue::array({})},
            {"@idConnectivitySupport", NQValue::integer(7)},
            // A reference to an object of another kind (a dashboard) is no panel.
            {"@idNotificationSettingsPanel", NQValue::string("9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Menu")},
        }),
    };
    for (const NQValue& instanceProperties : cases) {
        NQQVObjectModel object("Login", instanceProperties);
        EXPECT_EQ(object.name(), "Login");
        // The empty string must read as none, not as an empty level. The printed description tells
        // which case of the loop failed.
        EXPECT_EQ(object.securityLevel(), std::nullopt) << instanceProperties.description();
        EXPECT_EQ(object.metadataVersion(), std::nullopt);
        // Connectivity has no empty state: a missing property and the unknown code 7 both fall
        // back to Inherit.
        EXPECT_EQ(object.connectivitySupport(), NQConnectivitySupportType::Inherit);
        EXPECT_EQ(object.notificationSettingsPanelName(), std::nullopt);
    }
}

TEST(NQQVObjectModel, DescriptionListsItsFields) {
    NQQVObjectModel object("Login", properties({{"@IntegratedSecurityLevel", NQValue::string("SecurityNone")},
                                                {"@idConnectivitySupport", NQValue::string("Online")}}));
    // The text is compared whole, so field order, tabs and the doubled name are all fixed. A
    // missing version prints as "(null)", and connectivity prints as its number: "Online" becomes
    // 1.
    EXPECT_EQ(object.description(),
              "<NQQVObjectModel>\n\tname: Login: \n\tname: Login\n\tsecurity: SecurityNone"
              "\n\tmetadataVersion: (null)\n\tconnSupport: 1");
}

TEST(NQQVObjectModel, RoundTripsEveryField) {
    auto object = std::make_shared<NQQVObjectModel>(
        "WorkWithCustomer",
        properties({
            {"@IntegratedSecurityLevel", NQValue::string("SecurityLow")},
            {"@Version", NQValue::string("3")},
            {"@idConnectivitySupport", NQValue::string("Offline")},
            {"@idNotificationSettingsPanel",
             NQValue::string("d82625fd-5892-40b0-99c9-5c8559c197fc-NotificationSettings")},
        }));
    auto decoded = roundTrip<NQQVObjectModel>(object);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "WorkWithCustomer");
    EXPECT_EQ(decoded->securityLevel(), "SecurityLow");
    EXPECT_EQ(decoded->metadataVersion(), "3");
    EXPECT_EQ(decoded->connectivitySupport(), NQConnectivitySupportType::Offline);
    EXPECT_EQ(decoded->notificationSettingsPanelName(), "NotificationSettings");
}

TEST(NQQVObjectModel, DecodingNeedsANameAndAnEightBitConnectivityCode) {
    // A default-constructed object has no name, so its archive decodes to null.
    EXPECT_EQ(roundTrip<NQQVObjectModel>(std::make_shared<NQQVObjectModel>()), nullptr);

    // Only the name is required; the other keys decode as none or 0.
    auto minimal = decodeImpostor<NQQVObjectModel>(
        "NQQVObjectModel", [](NQKeyedArchiver& coder) { coder.encodeString("Login", "name.nq"); });
    ASSERT_NE(minimal, nullptr);
    EXPECT_EQ(minimal->securityLevel(), std::nullopt);
    EXPECT_EQ(minimal->connectivitySupport(), NQConnectivitySupportType::Inherit);

    // The codes lie just below, just above and far above the range 0 to 255. Narrowing without a
    // range check would hide them: 256 and 1 << 40 both have zero in their low eight bits and
    // would pass as 0, which is Inherit. The shift starts from an int64_t because 40 exceeds the
    // width of a 32-bit int.
    for (int64_t code : {int64_t{-1}, int64_t{256}, int64_t{1} << 40}) {
        EXPECT_EQ(decodeImpostor<NQQVObjectModel>("NQQVObjectModel",
                                                  [code](NQKeyedArchiver& coder) {
                                                      coder.encodeString("Login", "name.nq");
                                                      coder.encodeInteger(code, "connSupport.nq");
                                                  }),
                  nullptr)
            << code;
    }
    // Text is accepted for connectivity in metadata but not in an archive. A key of the wrong type
    // fails the decoding, whereas a missing key gives Inherit.
    EXPECT_EQ(decodeImpostor<NQQVObjectModel>("NQQVObjectModel",
                                              [](NQKeyedArchiver& coder) {
                                                  coder.encodeString("Login", "name.nq");
                                                  coder.encodeString("Online", "connSupport.nq");
                                              }),
              nullptr);
}

} // namespace
