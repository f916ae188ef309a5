// The look of events and their action-bar placement: names parsed, read from
// event metadata (and refused), what counts as all-default, and the archives.

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"
#include "NQObjectsModel/actions/NQActionUIDescriptor.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "actions/NQExpressionTestSupport.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nqtest::json;
using Position = NQActionUIImagePosition;
using Priority = NQActionBarUIPriority;

// A failed read is reported here and returned as null, so callers assert on the pointer before
// going on. The context ends with this function; the descriptor returned does not depend on the
// caller keeping it.
std::shared_ptr<NQActionUIDescriptor> uiDescriptor(const NQValue& metadata) {
    NQReadContext context;
    auto read = NQActionUIDescriptor::actionUIDescriptorFromMetadata(context, metadata);
    EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().description());
    return read ? *read : nullptr;
}

std::shared_ptr<NQActionBarUIDescriptor> barDescriptor(const NQValue& metadata) {
    NQReadContext context;
    auto read = NQActionBarUIDescriptor::actionBarUIDescriptorFromMetadata(context, metadata);
    EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().description());
    return read ? *read : nullptr;
}

// Both parsers compare names with their case, but they differ on a miss: a priority becomes
// Normal, while an image position becomes whatever fallback the caller passes.
TEST(NQActionUIDescriptor, NamesOfPrioritiesAndImagePositionsMatchExactly) {
    EXPECT_EQ(NQActionBarUIPriorityFromString("High"), Priority::High);
    EXPECT_EQ(NQActionBarUIPriorityFromString("Low"), Priority::Low);
    EXPECT_EQ(NQActionBarUIPriorityFromString("Normal"), Priority::Normal);
    // Wrong case, an unknown name and no name at all take the same way out.
    for (std::optional<std::string_view> other : {std::optional<std::string_view>("high"),
                                                  std::optional<std::string_view>("Urgent"),
                                                  std::optional<std::string_view>()}) {
        EXPECT_EQ(NQActionBarUIPriorityFromString(other), Priority::Normal);
    }
    const std::pair<std::string_view, Position> positions[] = {
        {"Above Text", Position::AboveText},   {"Below Text", Position::BelowText},
        {"Before Text", Position::BeforeText}, {"After Text", Position::AfterText},
        {"Behind Text", Position::BehindText}};
    for (auto [name, position] : positions) {
        EXPECT_EQ(NQActionUIImagePositionFromString(name, Position::BehindText), position) << name;
    }
    // The fallback differs between these two calls to show that it comes from the argument: "after
    // text" gives BelowText here, and a missing name gives AboveText in the next line.
    EXPECT_EQ(NQActionUIImagePositionFromString("after text", Position::BelowText), Position::BelowText);
    EXPECT_EQ(NQActionUIImagePositionFromString(std::nullopt, Position::AboveText), Position::AboveText);
}

// What counts is the value after reading, not whether a key was present. Spelling out a default,
// such as "@visible": true or an empty caption, still leaves the descriptor all-default.
TEST(NQActionUIDescriptor, MetadataSetsTheLookAndOnlyChangedValuesCountAsNotDefault) {
    struct Case {
        const char* metadata;
        bool allDefault;
    };
    // The third row misses on case and falls back to the default position, so it counts as
    // unchanged. The string "false" for "@enabled" is read as the flag false, so that row does
    // not.
    const std::vector<Case> cases = {
        {"{}", true},
        {R"({"@imagePosition": "Before Text", "@visible": true, "@caption": ""})", true},
        {R"({"@imagePosition": "after text"})", true},
        {R"({"@visible": false})", false},
        {R"({"@enabled": "false"})", false},
        {R"({"@class": "Button.Main"})", false},
        {R"({"@caption": "Save"})", false},
        {R"({"@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Save"})", false},
        {R"({"@disabledImage": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-SaveOff"})", false},
        {R"({"@imagePosition": "Behind Text"})", false},
    };
    for (const Case& c : cases) {
        auto descriptor = uiDescriptor(json(c.metadata));
        ASSERT_TRUE(descriptor) << c.metadata;
        EXPECT_EQ(descriptor->hasAllPropertiesValuesDefault(), c.allDefault) << c.metadata;
    }
    // An NQValue that was never set reads as a descriptor full of defaults. A JSON null is treated
    // differently and refused, as MetadataThatIsNoObjectIsRefusedWhereItStands checks.
    EXPECT_TRUE(uiDescriptor(NQValue())->hasAllPropertiesValuesDefault());

    // Every property is moved off its default here so that the archive check below compares values
    // that decoding into a new descriptor would not give by itself.
    auto full = uiDescriptor(json(R"({"@caption": "Save", "@class": "Button.Main", "@visible": false,
        "@enabled": false, "@image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Save",
        "@disabledImage": "00000000-0000-0000-0000-000000000000-SaveOff", "@imagePosition": "Above Text"})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->actionUICaptionWithoutTranslation(), "Save");
    EXPECT_EQ(full->actionUIThemeClass(), "Button.Main");
    EXPECT_FALSE(full->actionUIVisible());
    EXPECT_FALSE(full->actionUIEnabled());
    EXPECT_EQ(full->actionUIImage(), "Save");
    EXPECT_EQ(full->actionUIDisabledImage(), std::nullopt); // not an image reference
    EXPECT_EQ(full->actionUIImagePosition(), Position::AboveText);

    // The copy is read through the plain getters, such as caption() and imageName(), where the
    // original was read through the actionUI ones. Both sets have to agree on the same stored
    // values.
    auto decoded = nqtest::roundTrip<NQActionUIDescriptor>(full);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->caption(), "Save");
    EXPECT_EQ(decoded->themeClass(), "Button.Main");
    EXPECT_FALSE(decoded->visible());
    EXPECT_FALSE(decoded->enabled());
    EXPECT_EQ(decoded->imageName(), "Save");
    EXPECT_EQ(decoded->imagePosition(), Position::AboveText);
}

// The two readers refuse the same values with different messages, so an error tells which of the
// two descriptors was being read.
TEST(NQActionUIDescriptor, MetadataThatIsNoObjectIsRefusedWhereItStands) {
    NQScopedUtilitiesSwitches switches;
    NQUtilities::setShowDeveloperInfo(true);
    for (const char* metadata : {"null", "[]", "\"Save\"", "3"}) {
        NQReadContext context;
        // This variable and the next add "Events" and [1] to the context's path. They are named so
        // that they live through both reads; as temporaries they would be gone before the first
        // one, and the path could not be Events[1].
        auto events = context.at("Events");
        auto event = context.at(std::size_t{1});
        // The context is fresh for each metadata value, so no path or error carries over from one
        // round to the next.
        auto ui = NQActionUIDescriptor::actionUIDescriptorFromMetadata(context, json(metadata));
        ASSERT_FALSE(ui.has_value()) << metadata;
        EXPECT_EQ(nqtest::failureMessage(ui), "Expected metadata for an UI action descriptor to be a JSON object.");
        EXPECT_EQ(NQReadContext::pathOfError(ui.error()), "Events[1]");
        auto bar = NQActionBarUIDescriptor::actionBarUIDescriptorFromMetadata(context, json(metadata));
        ASSERT_FALSE(bar.has_value()) << metadata;
        EXPECT_EQ(nqtest::failureMessage(bar),
                  "Expected metadata for an action bar UI descriptor to be a JSON object.");
    }
}

class NQActionUICaption : public nqtest::CurrentLanguageTest {};

TEST_F(NQActionUICaption, TheCaptionIsTranslatedWhenAsked) {
    // The resources have to be current, and Spanish chosen, before a caption is asked for. The
    // descriptor stores "Customer" and looks up "Cliente" at the call, which is why the
    // untranslated getter still returns the stored text.
    makeCurrent(NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static));
    ASSERT_TRUE(NQResources::currentResources()->setCurrentLanguageNamed("Spanish"));
    NQActionUIDescriptor descriptor;
    // Without a caption the translated getter gives no value rather than an empty text.
    EXPECT_EQ(descriptor.actionUICaption(), std::nullopt);
    descriptor.setCaption("Customer");
    EXPECT_EQ(descriptor.actionUICaption(), "Cliente");
    EXPECT_EQ(descriptor.actionUICaptionWithoutTranslation(), "Customer");
    EXPECT_TRUE(descriptor.respondsToActionUICaptionWithoutTranslation());
}

// Reading metadata yields a position based on priority even when "@priority" is missing, so the
// cast below holds for each row. Unknown names and values that are not strings, such as 4, give
// Normal instead of an error.
TEST(NQActionBarUIDescriptor, ThePriorityPlacesTheItemAndTheArchiveKeepsIt) {
    struct Case {
        const char* metadata;
        Priority priority;
    };
    const std::vector<Case> cases = {
        {"{}", Priority::Normal},
        {R"({"@priority": "Normal"})", Priority::Normal},
        {R"({"@priority": "Top"})", Priority::Normal},
        {R"({"@priority": 4})", Priority::Normal},
        {R"({"@priority": "High"})", Priority::High},
        {R"({"@priority": "Low"})", Priority::Low},
    };
    for (const Case& c : cases) {
        auto descriptor = barDescriptor(json(c.metadata));
        ASSERT_TRUE(descriptor) << c.metadata;
        auto position = std::dynamic_pointer_cast<NQActionBarUIPositionPriorityBasedDescriptor>(
            descriptor->actionBarUIPositionDescriptor());
        ASSERT_TRUE(position) << c.metadata;
        EXPECT_EQ(position->actionBarUIPosition(), NQActionBarUIPositionType::PriorityBased);
        EXPECT_EQ(position->actionBarUIPriority(), c.priority) << c.metadata;
        // Normal is the default, so a position read from "Top" or 4 counts as unchanged, just like
        // one read from empty metadata.
        EXPECT_EQ(position->hasAllPropertiesValuesDefault(), c.priority == Priority::Normal) << c.metadata;

        // The position is archived inside its holder, so the copy has to bring back its class as
        // well as its priority; otherwise the cast that follows gives null.
        auto decoded = nqtest::roundTrip<NQActionBarUIDescriptor>(descriptor);
        ASSERT_TRUE(decoded);
        auto decodedPosition = std::dynamic_pointer_cast<NQActionBarUIPositionPriorityBasedDescriptor>(
            decoded->actionBarUIPositionDescriptor());
        ASSERT_TRUE(decodedPosition);
        EXPECT_EQ(decodedPosition->actionBarUIPriority(), c.priority);
    }
    // An unset value is accepted and gives a descriptor, as it does for the UI descriptor.
    EXPECT_TRUE(barDescriptor(NQValue()));
    // The function given here writes nothing into the archive, and decoding has to fail instead of
    // returning a descriptor without a position.
    EXPECT_FALSE(nqtest::decodeImpostor<NQActionBarUIDescriptor>([](NQKeyedArchiver&) {}));
}

// The position is built directly, since the metadata read in the test above leads to the
// priority-based class.
TEST(NQActionBarUIDescriptor, ACustomPositionKeepsItsAlignments) {
    auto position = std::make_shared<NQActionBarUIPositionCustomDescriptor>();
    EXPECT_TRUE(position->hasAllPropertiesValuesDefault());
    EXPECT_EQ(position->actionBarUIPosition(), NQActionBarUIPositionType::Custom);
    // Both alignments are changed, and to different sides, so that a lost value or one mixed up
    // with the other shows after the round trip.
    position->setBarUIHorizontalAlign(NQHorizontalAlign::Right);
    position->setBarUIVerticalAlign(NQVerticalAlign::Bottom);
    EXPECT_FALSE(position->hasAllPropertiesValuesDefault());
    // The round trip goes through the holder, which knows the position only by its base class. The
    // cast on the decoded one proves that the custom class came back.
    auto decoded = nqtest::roundTrip<NQActionBarUIDescriptor>(std::make_shared<NQActionBarUIDescriptor>(position));
    ASSERT_TRUE(decoded);
    auto custom =
        std::dynamic_pointer_cast<NQActionBarUIPositionCustomDescriptor>(decoded->actionBarUIPositionDescriptor());
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->actionBarUIHorizontalAlign(), NQHorizontalAlign::Right);
    EXPECT_EQ(custom->actionBarUIVerticalAlign(), NQVerticalAlign::Bottom);
}

} // namespace
