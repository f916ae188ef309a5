// Design-system style classes: loading through the registered property
// loaders, token resolution and conversion, and the classes made of other
// classes (imported and composed).

#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/styles/NQDesignSystemComposedStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemImportedStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nqtest::json;
using Loaders = NQRegistry<std::shared_ptr<const NQDesignSystemStyleClassPropertyLoader>>;

// The value as a short text: numbers and strings as written, colours by their red component.
std::string shown(const NQValue& value) {
    // Absence is tested first and gives "-", a mark that tells a missing value from an empty
    // string.
    if (value.isAbsent()) {
        return "-";
    }
    // Colour components run from 0 to 1, so a full red becomes "red 255" and a pure blue "red 0".
    // Comparing red is enough here, as the tests choose colours that differ in it.
    if (auto color = NQColorObject::colorFromValue(value)) {
        return "red " + std::to_string(static_cast<int>(color->red * 255));
    }
    if (auto number = value.isNumber() ? value.asDouble() : std::nullopt) {
        // A stream writes 12 as "12", whereas std::to_string on a double would give "12.000000".
        std::ostringstream text;
        text << *number;
        return text.str();
    }
    return value.isString() ? std::string(value.stringView()) : value.description();
}

// A host's loader: reads one key into one property, and converts that property's tokens or not.
class HostLoader : public NQDesignSystemStyleClassPropertyLoader {
public:
    // The converts flag decides whether the property is listed as convertible. If it is not,
    // _names stays empty and this loader's conversion is not used for the property.
    HostLoader(std::string key, std::string property, NQValue value, bool converts)
        : _key(std::move(key)), _property(std::move(property)), _value(std::move(value)) {
        if (converts) {
            _names.insert(_property);
        }
    }
    std::optional<NQStyleClassPropertyValues>
    loadStyleClassPropertiesFromMetadata(const NQValue& metadata) const override {
        // Counted before the key is looked up, so loads says how often the loader was asked, not
        // how often it found something.
        ++loads;
        // The hook runs in the middle of a class being loaded, which lets a test change the
        // registry at that moment.
        if (onLoad) {
            onLoad();
        }
        const NQValue& found = metadata[_key];
        if (found.isAbsent()) {
            // Returning nullopt means that this loader has nothing for the class, which leaves the
            // values given by other loaders as they are.
            return std::nullopt;
        }
        // A token reference in the metadata is kept as a reference, to be resolved later. For any
        // other value the metadata's content is ignored and the fixed _value is given.
        auto reference = NQStyleClassHelper::parseDesignSystemTokenReference(found);
        return NQStyleClassPropertyValues{{_property, reference ? NQValue::object(reference) : _value}};
    }
    NQValue convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                          NQStyleClassPropertyName) const override {
        // The prefix shows in the result that this conversion ran; without it, converted and plain
        // token text would look alike.
        return NQValue::string("host:" + value.stringValue());
    }
    const PropertyNames& convertibleStyleClassPropertyNames() const override { return _names; }

    // Mutable because loading is a const method.
    mutable int loads = 0;
    std::function<void()> onLoad;

private:
    std::string _key;
    std::string _property;
    NQValue _value;
    PropertyNames _names;
};

class NQDesignSystemStyleClassTest : public testing::Test {
protected:
    // An empty model is made current for each test, so that no test depends on a model left by
    // another.
    NQScopedCurrentModel _current{NQModel::create(NQKBObjectsModel::create())};
};

TEST_F(NQDesignSystemStyleClassTest, ResolvesATokenAndConvertsItOnceForTheFirstPropertyThatAsks) {
    // Two properties share the token size, and font_size refers to a token that Brand does not
    // define.
    auto brand =
        nqtest::loadedDesignSystem("Brand", R"({"Tokens": {"Values": {"primary": "#FF0000", "size": "12px"}},
        "Styles": {"Name": "Card", "background_color": "$primary", "label_width": "$size",
                   "ReadonlyAttributeClassReference": "$size", "font_size": "$missing"}})");
    ASSERT_NE(brand, nullptr);
    auto card = brand->desingSystemClassForName("card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->hasTokenReference());
    EXPECT_EQ(shown(card->propertyValueForName(NQStyleClassPropertyNameBackgroundColor)), "red 255");
    // With $missing unresolved there is no font size to read, and the helper answers 0.
    EXPECT_EQ(NQStyleClassWithFontHelper::fontSizeFromStyleClass(card, nullptr, 0), 0) << "unresolved token";

    // The reference is fetched before label_width is asked for by value, so the caches that this
    // request fills can be inspected afterwards.
    const auto reference = card->propertyValue(NQStyleClassPropertyNameLabelWidth, true)
                               .asObjectOf<NQDesignSystemTokenReference>();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(shown(card->propertyValueForName(NQStyleClassPropertyNameLabelWidth)), "12");
    // Two caches are involved: the reference remembers the token value it resolved to, and the
    // token value remembers its converted form, here "12px" turned into 12.
    const auto tokenValue = reference->resolvedCachedValue().value_or(nullptr);
    ASSERT_NE(tokenValue, nullptr);
    ASSERT_TRUE(tokenValue->convertedCachedValue());
    EXPECT_EQ(shown(*tokenValue->convertedCachedValue()), "12");
    // The same token value asked for through another property answers the first conversion.
    EXPECT_EQ(shown(card->propertyValueForName(NQStyleClassPropertyNameReadonlyClass)), "12");

    // The class is built directly and belongs to no design system. Tokens are looked up through
    // the owner, so the reference stays unresolved and the property reads as absent.
    auto orphan = std::make_shared<NQDesignSystemStyleClass>(
        "Orphan", NQStyleClassPropertyValues{{"backColor", nqtest::tokenReference("primary")}});
    EXPECT_TRUE(orphan->propertyValueForName(NQStyleClassPropertyNameBackgroundColor).isAbsent())
        << "no owner, no resolution";
}

TEST_F(NQDesignSystemStyleClassTest, HostLoadersComeAfterTheCoreAndWinForTheNamesTheyGive) {
    // Pure blue has a red component of 0, which sets it apart from the document's #FF0000.
    const NQValue hostColor = nqtest::color(0, 0, 1);
    // Loaded before the host loader is registered, to show that registration does not reach back
    // into existing classes.
    auto before = nqtest::loadedDesignSystem(
        "Before", R"({"Styles": {"Name": "Card", "background_color": "#FF0000"}})");
    auto host = std::make_shared<HostLoader>("background_color", "backColor", hostColor, false);
    // The scoped registration lasts until the end of the test, so the shared loader registry is
    // not left changed for other tests.
    Loaders::Scoped registered(NQDesignSystemStyleClass::propertyLoaders(), "HostColors", host);
    auto after = nqtest::loadedDesignSystem("After", R"({"Tokens": {"Values": {"t": "text"}},
        "Styles": [{"Name": "Card", "background_color": "#FF0000"}, {"Name": "Empty"},
                   {"Name": "Tokened", "host_value": "$t"}]})");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(NQDesignSystemStyleClass::propertyLoaders().names().front(),
              "NQDesignSystemStyleClassCorePropertyLoader");
    // Both loaders give backColor. The core runs first and stores red 255, then the host loader
    // overwrites it with red 0.
    EXPECT_EQ(shown(after->styleClassForName("Card")->propertyValueForName("backColor")), "red 0");
    EXPECT_EQ(shown(before->styleClassForName("Card")->propertyValueForName("backColor")), "red 255")
        << "classes loaded before keep their values";
    // No loader finds a key in this class, so it has neither values nor a token flag.
    auto empty = after->desingSystemClassForName("Empty");
    EXPECT_TRUE(empty->propertiesValuesByName().empty());
    EXPECT_FALSE(empty->hasTokenReference());

    // A property no loader converts answers the token's text; one the host converts, its conversion.
    auto texts = std::make_shared<HostLoader>("host_value", "hostValue", NQValue(), false);
    auto converting = std::make_shared<HostLoader>("host_converted", "convertedValue", NQValue(), true);
    Loaders::Scoped textsRegistered(NQDesignSystemStyleClass::propertyLoaders(), "HostTexts", texts);
    Loaders::Scoped convertingRegistered(NQDesignSystemStyleClass::propertyLoaders(), "HostConverting",
                                         converting);
    // The tokens t and u hold the same text but are separate on purpose. A conversion is cached on
    // the token value, so with one shared token the second property would answer the first one's
    // result.
    auto tokened = nqtest::loadedDesignSystem("Tokens", R"({"Tokens": {"Values": {"t": "text", "u": "text"}},
        "Styles": {"Name": "Tokened", "host_value": "$t", "host_converted": "$u"}})");
    auto tokenedClass = tokened->styleClassForName("tokened");
    EXPECT_EQ(shown(tokenedClass->propertyValueForName("hostValue")), "text");
    EXPECT_EQ(shown(tokenedClass->propertyValueForName("convertedValue")), "host:text");
}

TEST_F(NQDesignSystemStyleClassTest, ALoaderRegisteredDuringALoadIsAskedFromTheNextClassOn) {
    auto late = std::make_shared<HostLoader>("late", "late", NQValue::string("late"), false);
    // Holds the name Late in the registry until the real loader takes it over under the same name
    // while a class is being loaded.
    auto placeholder = std::make_shared<HostLoader>("none", "none", NQValue(), false);
    Loaders::Scoped lateSlot(NQDesignSystemStyleClass::propertyLoaders(), "Late", placeholder);
    auto registering = std::make_shared<HostLoader>("x", "x", NQValue(), false);
    // Runs each time a class is loaded and puts the real loader under the name Late, replacing the
    // placeholder.
    registering->onLoad = [&] { NQDesignSystemStyleClass::propertyLoaders().add("Late", late); };
    Loaders::Scoped registeringSlot(NQDesignSystemStyleClass::propertyLoaders(), "Registering", registering);

    // The loaders for a class are fixed before the first of them runs. The late loader arrives
    // while First is loading, so it is not asked and the key "late" finds no taker.
    auto first = NQStyleClass::withMetadata<NQDesignSystemStyleClass>("First", json(R"({"late": 1})"));
    EXPECT_EQ(late->loads, 0);
    EXPECT_TRUE(first->propertyValueForName("late").isAbsent());
    // Second is loaded with the changed registry, so the late loader is asked once and provides
    // the value.
    auto second = NQStyleClass::withMetadata<NQDesignSystemStyleClass>("Second", json(R"({"late": 1})"));
    EXPECT_EQ(late->loads, 1);
    EXPECT_EQ(shown(second->propertyValueForName("late")), "late");
}

TEST_F(NQDesignSystemStyleClassTest, RedefiningForgetsTheTokenFlag) {
    // Brand defines no token named size. The flag is set all the same, as it tells whether the
    // class holds a reference and not whether that reference can be resolved.
    auto brand = nqtest::loadedDesignSystem("Brand", R"({"Styles": {"Name": "Card", "font_size": "$size"}})");
    auto card = brand->desingSystemClassForName("card");
    EXPECT_TRUE(card->hasTokenReference());
    // The new definition has no reference, so the flag must be worked out again and not carried
    // over from the old one.
    card->replaceDefinitionWithMetadata(json(R"({"font_size": "12"})"));
    EXPECT_FALSE(card->hasTokenReference());
    EXPECT_EQ(shown(card->propertyValueForName(NQStyleClassPropertyNameFontSize)), "12");
}

// Base and Extra are imported by Brand (Extra written last, so searched first).
class NQDesignSystemClassesOfClasses : public NQDesignSystemStyleClassTest {
protected:
    // Base's Card sets a colour and a width, Extra's a colour and a font size. The overlap shows
    // which import wins, and the values set by just one of them show that the search continues
    // past a class without the property.
    std::shared_ptr<NQDesignSystemObject> base = nqtest::loadedDesignSystem("Base", R"({"Styles": [
        {"Name": "Card", "background_color": "#000000", "label_width": "5"},
        {"Name": "Title", "font_size": "20"}, {"Name": "Badge", "font_size": "9"}]})");
    std::shared_ptr<NQDesignSystemObject> extra = nqtest::loadedDesignSystem("Extra", R"({"Styles": [
        {"Name": "Card", "background_color": "#FFFFFF", "font_size": "2"}]})");
    // Brand's own Title has no values, which tests falling back to an imported class of the same
    // name. Both base and extra must be declared above brand, since they are passed to it here.
    std::shared_ptr<NQDesignSystemObject> brand = nqtest::loadedDesignSystem("Brand", R"({
        "Imports": [{"Type": "DSO", "Name": "Base", "Part": "all"}, {"Type": "DSO", "Name": "Extra", "Part": "styles"}],
        "Styles": [{"Name": "Caption", "label_width": "7"}, {"Name": "Title"}, {"Name": "Loud", "font_size": "30"}]})",
                                                                             {base, extra});
};

TEST_F(NQDesignSystemClassesOfClasses, ResolveByPrecedence) {
    // The value is compared in the text form made by shown; "-" says that the lookup itself finds
    // no class.
    struct Case {
        std::string lookup;
        NQStyleClassPropertyName property;
        std::string value;
    };
    // For "Caption Card" the width is searched in Card first: Extra's Card has none, Base's gives
    // 5, and Caption's 7 is not reached. Written as "Card Caption", Caption comes first and gives
    // 7. Surplus spaces are ignored, and a word without a class is left out, so "Loud Missing"
    // acts as Loud.
    const Case cases[] = {
        // Imported: the first inner class that sets it, the import written last first.
        {"Card", NQStyleClassPropertyNameBackgroundColor, "red 255"},
        {"card", NQStyleClassPropertyNameLabelWidth, "5"},
        {"CARD", NQStyleClassPropertyNameFontSize, "2"},
        // An own class without a value takes its imported namesake's.
        {"Title", NQStyleClassPropertyNameFontSize, "20"},
        // Composed: the class listed last first, an imported one among them.
        {"Caption Card", NQStyleClassPropertyNameLabelWidth, "5"},
        {"Card Caption", NQStyleClassPropertyNameLabelWidth, "7"},
        {"Card Caption", NQStyleClassPropertyNameBackgroundColor, "red 255"},
        {"  Loud   Card ", NQStyleClassPropertyNameFontSize, "2"},
        {"Card Loud", NQStyleClassPropertyNameFontSize, "30"},
        {"Loud Missing", NQStyleClassPropertyNameFontSize, "30"},
        // A word that only an import defines.
        {"Caption Badge", NQStyleClassPropertyNameFontSize, "9"},
        {"Missing Other", NQStyleClassPropertyNameFontSize, "-"},
    };
    for (const Case& c : cases) {
        auto styleClass = brand->styleClassForName(c.lookup);
        if (c.value == "-") {
            EXPECT_EQ(styleClass, nullptr) << c.lookup;
            continue;
        }
        ASSERT_NE(styleClass, nullptr) << c.lookup;
        EXPECT_EQ(shown(styleClass->propertyValueForName(c.property)), c.value)
            << c.lookup << " " << c.property;
    }
}

TEST_F(NQDesignSystemClassesOfClasses, KindsNamesOwnersAndCaching) {
    EXPECT_EQ(brand->styleClassForName(""), nullptr);
    auto card = std::dynamic_pointer_cast<NQDesignSystemImportedStyleClass>(brand->styleClassForName("card"));
    ASSERT_NE(card, nullptr);
    // The name comes from the class as it was defined, not from the lower-case spelling used in
    // the lookup.
    EXPECT_EQ(card->name(), "Card");
    // The imported class belongs to Brand, which asked for it, while the classes inside keep their
    // own design systems. Extra comes first among them because its import was written last.
    EXPECT_EQ(card->designSystem(), brand);
    ASSERT_EQ(card->innerStyleClasses().size(), 2u);
    EXPECT_EQ(card->innerStyleClasses()[0]->designSystem(), extra);
    EXPECT_EQ(brand->styleClassForName("Card"), card) << "an imported class is kept";

    auto composed = std::dynamic_pointer_cast<NQDesignSystemComposedStyleClass>(
        brand->styleClassForName(" Caption  Card"));
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->name(), "Caption Card");
    EXPECT_EQ(composed->designSystem(), brand) << "the owner of its last class";
    EXPECT_NE(brand->styleClassForName("Caption Card"), composed) << "composed classes are made anew";
    // When one word remains after unknown ones are dropped, that class itself is returned and no
    // composed class is made around it.
    EXPECT_EQ(brand->styleClassForName("Caption Missing"), brand->styleClassForName("caption"));
    EXPECT_FALSE(composed->hasAllPropertiesDefault());

    // A composed class has no values of its own, so a new definition is ignored and its properties
    // still come from the inner classes.
    composed->replaceDefinitionWithMetadata(json(R"({"font_size": "40"})"));
    EXPECT_TRUE(composed->propertiesValuesByName().empty());
    EXPECT_EQ(shown(composed->propertyValueForName(NQStyleClassPropertyNameLabelWidth)), "5");

    // A miss kept on request stays a miss until the imported classes are forgotten.
    EXPECT_EQ(brand->importedDesignSystemClassForName("Later", true), nullptr);
    ASSERT_EQ(base->addStyleClass(std::make_shared<NQDesignSystemStyleClass>("Later")), std::nullopt);
    EXPECT_EQ(brand->styleClassForName("later"), nullptr);
    // Adding a class to Base does not reach the cache in Brand. It has to be cleared explicitly
    // before the new class can be found.
    brand->forgetImportedStyleClasses();
    EXPECT_NE(brand->styleClassForName("later"), nullptr);
    // A composed class needs at least two classes and an imported one at least one; with fewer,
    // make returns null.
    EXPECT_EQ(NQDesignSystemComposedStyleClass::make({card}), nullptr);
    EXPECT_EQ(NQDesignSystemImportedStyleClass::make({}, brand), nullptr);
}

TEST_F(NQDesignSystemClassesOfClasses, TheTokenFlagLooksIntoTheInnerClasses) {
    auto tokens = nqtest::loadedDesignSystem("Tokens", R"({"Tokens": {"Values": {"size": "11"}},
        "Styles": [{"Name": "Plain", "font_size": "3"}, {"Name": "Sized", "font_size": "$size"}]})");
    auto plain = tokens->desingSystemClassForName("Plain");
    auto sized = tokens->desingSystemClassForName("Sized");
    // The same class may be given twice; what counts for the flag is whether an inner class holds
    // a reference.
    EXPECT_FALSE(NQDesignSystemComposedStyleClass::make({plain, plain})->hasTokenReference());
    auto both = NQDesignSystemComposedStyleClass::make({plain, sized});
    EXPECT_TRUE(both->hasTokenReference());
    // The class Sized was listed last, so it is asked first, and its $size is resolved to 11 by
    // its owner, Tokens.
    EXPECT_EQ(shown(both->propertyValueForName(NQStyleClassPropertyNameFontSize)), "11")
        << "resolved by the owner of the class asked";
}

TEST_F(NQDesignSystemClassesOfClasses, ArchivedWithTheirInnerClassesOrNotAtAll) {
    auto composed =
        std::dynamic_pointer_cast<NQDesignSystemComposedStyleClass>(brand->styleClassForName("Caption Loud"));
    ASSERT_NE(composed, nullptr);
    // The inner classes are written as conditional objects, which an archive includes just when
    // something else encodes them outright. Nothing does so here, so they are missing on decoding
    // and the result is null.
    EXPECT_EQ(nqtest::decodeImpostor<NQDesignSystemComposedStyleClass>(
                  [&](NQKeyedArchiver& coder) { composed->encodeWithCoder(coder); }),
              nullptr)
        << "inner classes archived only through it read back as nothing";

    // With its inner classes archived elsewhere in the same archive, it reads back whole.
    auto decoded = nqtest::decodeImpostor<NQDesignSystemComposedStyleClass>([&](NQKeyedArchiver& coder) {
        // Encoding the inner classes outright under other keys puts them into the archive, so the
        // conditional references written by the composed class have something to point to.
        coder.encodeObject(composed->innerStyleClasses()[0], "first");
        coder.encodeObject(composed->innerStyleClasses()[1], "second");
        composed->encodeWithCoder(coder);
    });
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Caption Loud");
    ASSERT_EQ(decoded->innerStyleClasses().size(), 2u);
    // Asked on the decoded object with false, so the values come straight from the decoded inner
    // classes Caption (7) and Loud (30).
    EXPECT_EQ(shown(decoded->propertyValue(NQStyleClassPropertyNameLabelWidth, false)), "7");
    EXPECT_EQ(shown(decoded->propertyValue(NQStyleClassPropertyNameFontSize, false)), "30");

    // Both inner classes are fully archived this time, so the count is what decides. A count of 0
    // gives no inner classes, and 3 calls for a third one that was not written; neither may
    // produce a partial class.
    for (int64_t count : {0, 3}) {
        EXPECT_EQ(nqtest::decodeImpostor<NQDesignSystemComposedStyleClass>([&](NQKeyedArchiver& coder) {
                      const auto& inner = composed->innerStyleClasses();
                      coder.encodeObject(inner[0], "first");
                      coder.encodeObject(inner[1], "second");
                      coder.encodeString("Caption Loud", "name.nq");
                      coder.encodeInteger(count, "innerStyleClassesCount.nq");
                      // These keys carry the index of the inner class, and the count above tells
                      // the decoder how many of them to read.
                      coder.encodeConditionalObject(inner[0], "innerStyleClasses0.nq");
                      coder.encodeConditionalObject(inner[1], "innerStyleClasses1.nq");
                  }),
                  nullptr)
            << count;
    }
}

} // namespace
