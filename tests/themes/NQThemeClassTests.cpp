#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQArchiveTestSupport.h"
#include "themes/NQThemeClassTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nqtest::json;

// GoogleTest makes a new fixture object for each test, so kinds registered for one test are gone
// before the next.
class NQThemeClassTest : public testing::Test {
protected:
    // Has to be alive while a test builds, changes or decodes classes, as it holds the
    // registrations that the sub-kind names lead to.
    nqtest::ScopedTestThemeClassKinds kinds;

    // The default name is the kind's full name, which makes the class eligible for the required
    // sub-classes. Tests pass another name to get a class of the same kind without them.
    static std::shared_ptr<NQThemeClass> panel(std::string_view entry, std::string name = "Panel") {
        return NQThemeClass::make<nqtest::TestPanelThemeClass>(std::move(name), json(entry));
    }
    // Lists the direct sub-classes only. The names come in the order of the map, which is
    // alphabetical: the footer comes before the title although the kind lists the title first.
    static std::vector<std::string> subClassNames(const NQThemeClass& themeClass) {
        std::vector<std::string> names;
        for (const auto& entry : themeClass.themeSubClassesByName()) {
            names.push_back(entry.first);
        }
        return names;
    }
};

TEST_F(NQThemeClassTest, TheRootKindHasNoCodeNoFullNameAndNoRequiredSubClasses) {
    auto root = NQThemeClass::make<NQThemeClass>("", NQValue());
    EXPECT_EQ(root->type(), NQThemeClassType::None);
    EXPECT_EQ(root->defautlThemeClassName(), "");
    EXPECT_TRUE(root->newRequiredSubClassesClassesArray().empty());
    // The root is the one library kind that the fixture leaves registered.
    EXPECT_EQ(NQThemeClassKind::forClassName("NQThemeClass"), &NQThemeClass::themeClassKind());
    // The root has no default for the name and answers an absent value.
    EXPECT_EQ(root->styleClassDefaultPropertyValueForName(root, "caption"), NQValue());
}

// One row of the table below: the JSON for "Styles", the name to look up and the class expected
// for it.
struct SubClassKindCase {
    std::string entries;
    std::string subClassName;
    std::string className;
};

TEST_F(NQThemeClassTest, ASubClassIsOfTheSubKindItsNameNamesElseOfItsParentsClass) {
    // The first two rows also show that "Styles" may be a single entry or an array. "Bold" names
    // no sub-kind and "paneltitle" fails on case, so both get the parent's class.
    const std::vector<SubClassKindCase> cases = {
        {R"({"Name": "PanelTitle"})", "PanelTitle", "TestPanelTitleThemeClass"},
        {R"([{"Name": "PanelFooter"}])", "PanelFooter", "TestPanelFooterThemeClass"},
        {R"({"Name": "Bold"})", "Bold", "TestPanelThemeClass"},
        {R"({"Name": "paneltitle"})", "paneltitle", "TestPanelThemeClass"},
    };
    for (const auto& testCase : cases) {
        // The first row becomes {"Styles": {"Name": "PanelTitle"}}.
        auto themeClass = panel(R"({"Styles": )" + testCase.entries + "}");
        ASSERT_EQ(themeClass->themeSubClassesByName().size(), 1U) << testCase.entries;
        auto subClass = themeClass->themeSubClassForName(testCase.subClassName);
        ASSERT_NE(subClass, nullptr) << testCase.entries;
        EXPECT_EQ(subClass->className(), testCase.className);
        EXPECT_EQ(subClass->parentThemeClass(), themeClass);
    }
    // Below a derived kind, or below a sub-kind, every name keeps the parent's class.
    auto picture = NQThemeClass::make<nqtest::TestPictureThemeClass>(
        "Picture", json(R"({"Styles": {"Name": "PanelTitle", "Styles": {"Name": "PanelFooter"}}})"));
    auto nested = picture->themeSubClassForName("PanelTitle");
    ASSERT_NE(nested, nullptr);
    // The panel kind would give this name the title class. The picture kind has no such sub-kind,
    // although it derives from the panel, so the picture's class is used at both levels.
    EXPECT_EQ(nested->className(), "TestPictureThemeClass");
    ASSERT_NE(nested->themeSubClassForName("PanelFooter"), nullptr);
    EXPECT_EQ(nested->themeSubClassForName("PanelFooter")->className(), "TestPictureThemeClass");
}

TEST_F(NQThemeClassTest, MalformedEntriesAreSkippedAndALaterSubClassOfTheSameNameWins) {
    // Three entries fall out: 7 is no dictionary, 3 is no text for a name, and the third has no
    // name. The two called "Bold" share one place, which the later one takes.
    auto themeClass = panel(R"({"Styles": [7, {"Name": 3}, {"caption": "none"},
                                           {"Name": "Bold", "caption": "first"},
                                           {"Name": "Bold", "caption": "second"}]})");
    EXPECT_EQ(subClassNames(*themeClass), std::vector<std::string>{"Bold"});
    EXPECT_EQ(themeClass->themeSubClassForName("Bold")->ownPropertyValueForName("caption"),
              NQValue::string("second"));
    // A text where entries are expected gives no sub-classes, and neither does an absent document.
    EXPECT_TRUE(panel(R"({"Styles": "Bold"})")->themeSubClassesByName().empty());
    EXPECT_TRUE(
        NQThemeClass::make<nqtest::TestPanelThemeClass>("Panel", NQValue())->themeSubClassesByName().empty());
}

TEST_F(NQThemeClassTest, ASubClassInheritsWhatItDoesNotSetFromItsAncestors) {
    // The caption is set at the top only, so Bolder has to look past Bold, which has none either,
    // to find "Top".
    auto themeClass =
        panel(R"({"caption": "Top", "Styles": {"Name": "Bold", "Styles": {"Name": "Bolder"}}})");
    auto bolder = themeClass->themeSubClassForName("Bold")->themeSubClassForName("Bolder");
    ASSERT_NE(bolder, nullptr);
    EXPECT_EQ(bolder->propertyValueForName("caption"), NQValue::string("Top"));
    // With false the search stays at the class itself and does not go up to the ancestors.
    EXPECT_EQ(bolder->propertyValueForName("caption", false), NQValue());
    EXPECT_EQ(bolder->ownPropertyValueForName("caption"), NQValue());
    // The same flag changes this answer: Bolder sets nothing itself, but with its ancestors
    // counted the caption at the top is no default.
    EXPECT_TRUE(bolder->hasAllPropertiesDefault(false));
    EXPECT_FALSE(bolder->hasAllPropertiesDefault());
    EXPECT_EQ(std::dynamic_pointer_cast<NQThemeClass>(bolder->parentClass()),
              themeClass->themeSubClassForName("Bold"));
    EXPECT_TRUE(panel("{}")->hasAllPropertiesDefault());
}

TEST_F(NQThemeClassTest, OnlyTheClassNamedLikeItsKindGetsTheRequiredSubClasses) {
    auto themeClass = panel("{}");
    themeClass->addRequiredSubClasses();
    // The entry was empty, so both names come from the kind's list of required sub-kinds.
    EXPECT_EQ(subClassNames(*themeClass), (std::vector<std::string>{"PanelFooter", "PanelTitle"}));
    auto title = themeClass->themeSubClassForName("PanelTitle");
    // The type shows that the name led to the title's own class and not to another panel.
    EXPECT_EQ(title->type(), NQThemeClassType::AttributeTitle);
    EXPECT_EQ(title->parentThemeClass(), themeClass);
    EXPECT_EQ(themeClass->themeSubClassForName("PanelFooter")->type(), NQThemeClassType::AttributeSubtitle);

    // Three near misses: the name in another case, another name, and the name "Panel" on a class
    // whose own kind is called "Picture".
    for (auto other : {panel("{}", "panel"), panel("{}", "Bold"),
                       NQThemeClass::make<nqtest::TestPictureThemeClass>("Panel", NQValue())}) {
        other->addRequiredSubClasses();
        EXPECT_TRUE(other->themeSubClassesByName().empty()) << other->className() << " " << other->name();
    }
}

// A host's kind that requires itself as a sub-class.
class LoopingThemeClass : public NQThemeClass {
public:
    NQ_OBJECT_CLASS(LoopingThemeClass)
    using NQThemeClass::NQThemeClass;
    static const NQThemeClassKind& themeClassKind() {
        // Names the class itself first and then a kind that can be made, so the test can see that
        // one is skipped and the other is not.
        static constexpr std::string_view subKinds[] = {"LoopingThemeClass", "TestPanelTitleThemeClass"};
        static const NQThemeClassKind kind{.className = staticClassName(),
                                           .superKind = "NQThemeClass",
                                           .fullName = "Looping",
                                           .type = NQThemeClassType::None,
                                           .make = &make<LoopingThemeClass>,
                                           .requiredSubKinds = subKinds};
        return kind;
    }
    // Written out here because this class derives from the root directly and not through the
    // support template.
    const NQThemeClassKind& kind() const override { return themeClassKind(); }
};

TEST_F(NQThemeClassTest, AKindRequiringItselfIsNotMadeAgainBelowItself) {
    // The class's own name has to be registered: a name that finds no kind would not test the
    // guard against repetition. The registration ends with the test.
    NQRegistry<const NQThemeClassKind*>::Scoped looping(NQThemeClassKind::host(), "LoopingThemeClass",
                                                        &LoopingThemeClass::themeClassKind());
    auto themeClass = NQThemeClass::make<LoopingThemeClass>("Looping", NQValue());
    themeClass->addRequiredSubClasses();
    // A Looping class below this one would carry the exact name as well and so require another,
    // without end. Leaving it out stops that, and the title is still added.
    EXPECT_EQ(subClassNames(*themeClass), std::vector<std::string>{"PanelTitle"});
}

TEST_F(NQThemeClassTest, AddingRequiredSubClassesKeepsOnesAlreadyThere) {
    auto themeClass =
        panel(R"({"Styles": {"Name": "PanelTitle", "caption": "Own", "Styles": {"Name": "Deep"}}})");
    // Kept to compare by identity: an equal title made anew would fail the check below.
    const auto ownTitle = themeClass->themeSubClassForName("PanelTitle");
    themeClass->addRequiredSubClasses();
    EXPECT_EQ(themeClass->themeSubClassForName("PanelTitle"), ownTitle);
    // The sub-class that was there keeps its own children, and just the missing footer is made.
    EXPECT_NE(ownTitle->themeSubClassForName("Deep"), nullptr);
    ASSERT_NE(themeClass->themeSubClassForName("PanelFooter"), nullptr);
}

TEST_F(NQThemeClassTest, ReplacingTheDefinitionReloadsTheClassAndTheSubClassesItNames) {
    auto themeClass = panel(R"({"caption": "Old", "Styles": [{"Name": "Bold", "caption": "Old bold"}]})");
    // Held across the replacement to show that the object is reloaded in place, so pointers to it
    // remain valid.
    const auto bold = themeClass->themeSubClassForName("Bold");
    themeClass->replaceDefinitionWithMetadata(json(
        R"({"caption": "New", "Styles": [{"Name": "Bold", "caption": "New bold"}, {"Name": "Other", "caption": "x"}]})"));
    EXPECT_EQ(themeClass->ownPropertyValueForName("caption"), NQValue::string("New"));
    EXPECT_EQ(themeClass->themeSubClassForName("Bold"), bold);
    EXPECT_EQ(bold->ownPropertyValueForName("caption"), NQValue::string("New bold"));
    // "Other" is in the new definition but had no sub-class to reload, and replacing does not
    // create one.
    EXPECT_EQ(subClassNames(*themeClass), std::vector<std::string>{"Bold"});
}

TEST_F(NQThemeClassTest, AddingASubClassReplacesOneOfTheSameNameAndLeavesItsOwnerAlone) {
    auto themeClass = panel(R"({"Styles": {"Name": "Bold"}})");
    auto elsewhere = panel(R"({"Styles": {"Name": "Bold", "caption": "elsewhere"}})");
    auto replacement = elsewhere->themeSubClassForName("Bold");
    // addSubclass answers an error or nothing, so an empty result means the class was added.
    EXPECT_EQ(themeClass->addSubclass(replacement), std::nullopt);
    EXPECT_EQ(themeClass->themeSubClassForName("Bold"), replacement);
    // Adding does not move the class: its parent is still the panel it was made under, so it
    // inherits from there and not from its new holder.
    EXPECT_EQ(replacement->parentThemeClass(), elsewhere);
    // Adding null is no error and changes nothing, as the count below shows.
    EXPECT_EQ(themeClass->addSubclass(nullptr), std::nullopt);
    EXPECT_EQ(themeClass->themeSubClassesByName().size(), 1U);
}

TEST_F(NQThemeClassTest, AClassCannotBecomeASubClassOfItselfOrOfAClassItHolds) {
    auto themeClass = panel(R"({"Styles": {"Name": "Bold", "Styles": {"Name": "Bolder"}}})");
    auto bold = themeClass->themeSubClassForName("Bold");
    auto bolder = bold->themeSubClassForName("Bolder");
    // Each pair would close a loop: the panel in itself, in its child and in its grandchild, and
    // Bold in its own child Bolder.
    for (const auto& [holder, added] :
         std::vector<std::pair<std::shared_ptr<NQThemeClass>, std::shared_ptr<NQThemeClass>>>{
             {themeClass, themeClass}, {bold, themeClass}, {bolder, themeClass}, {bolder, bold}}) {
        // Taken before the call, to show that a refused class leaves the holder's sub-classes as
        // they were.
        const auto before = subClassNames(*holder);
        const auto error = holder->addSubclass(added);
        ASSERT_TRUE(error.has_value()) << holder->name() << " <- " << added->name();
        EXPECT_NE(error->description().find("cannot be a sub-class of itself"), std::string::npos);
        EXPECT_EQ(subClassNames(*holder), before);
    }
    // A class beside it, or below it, may be added.
    EXPECT_EQ(bold->addSubclass(panel("{}", "Sibling")), std::nullopt);
    // Bolder is now held by both Bold and the panel. That is no loop, since Bolder holds neither
    // of them.
    EXPECT_EQ(themeClass->addSubclass(bolder), std::nullopt);
}

TEST_F(NQThemeClassTest, WalksUpAParentChainThatLoopsEnd) {
    auto first = panel("{}", "First");
    auto second = panel("{}", "Second");
    // Setting the parents directly gets round the check that addSubclass makes, so First and
    // Second are each other's parent. The three walks below have to notice this and end with no
    // value, all defaults and no style object.
    first->setParentMember(second);
    second->setParentMember(first);
    EXPECT_EQ(first->propertyValueForName("caption"), NQValue());
    EXPECT_TRUE(first->hasAllPropertiesDefault());
    EXPECT_EQ(first->styleKBObject(), nullptr);
}

TEST_F(NQThemeClassTest, TheStyleObjectIsTheOwnerOfTheTopLevelClass) {
    auto themeClass = panel(R"({"Styles": {"Name": "Bold", "Styles": {"Name": "Bolder"}}})");
    // A style object without classes, transformations or fonts is enough, as it serves only as the
    // end of the parent chain.
    auto owner = std::make_shared<nqtest::TestStyleObject>(
        "Looks", std::vector<std::shared_ptr<NQStyleClass>>{},
        std::vector<std::shared_ptr<NQTransformation>>{}, std::vector<std::shared_ptr<NQStyleCustomFont>>{});
    themeClass->setParentMember(owner);
    auto bolder = themeClass->themeSubClassForName("Bold")->themeSubClassForName("Bolder");
    // The walk goes from Bolder through Bold and the panel up to its owner.
    EXPECT_EQ(bolder->styleKBObject(), owner);
    // The owner is a parent member but no theme class, so for class parents and inheritance the
    // panel is still the top.
    EXPECT_EQ(themeClass->parentThemeClass(), nullptr);
    EXPECT_EQ(themeClass->parentClass(), nullptr);
}

TEST_F(NQThemeClassTest, TheArchiveKeepsTheTreeWithEachClassesOwnKind) {
    auto themeClass = panel(R"({"caption": "Top", "Styles": [{"Name": "PanelTitle"}, {"Name": "Bold"}]})");
    // The tree now mixes both origins, with PanelTitle and Bold from the entry and PanelFooter
    // from the kind, and the archive has to keep all three.
    themeClass->addRequiredSubClasses();
    auto decoded = nqtest::roundTrip<NQThemeClass>(themeClass);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->className(), "TestPanelThemeClass");
    EXPECT_EQ(subClassNames(*decoded), (std::vector<std::string>{"Bold", "PanelFooter", "PanelTitle"}));
    EXPECT_EQ(decoded->themeSubClassForName("PanelTitle")->className(), "TestPanelTitleThemeClass");
    EXPECT_EQ(decoded->themeSubClassForName("PanelFooter")->className(), "TestPanelFooterThemeClass");
    // Parent links are set again on decoding and lead to the decoded panel. The inherited caption
    // below depends on that.
    EXPECT_EQ(decoded->themeSubClassForName("Bold")->parentThemeClass(), decoded);
    EXPECT_EQ(decoded->themeSubClassForName("Bold")->propertyValueForName("caption"), NQValue::string("Top"));

    // Two kinds of the same code stay apart.
    auto banner = NQThemeClass::make<nqtest::TestBannerThemeClass>("Banner", NQValue());
    auto root = NQThemeClass::create("Plain", {}, {banner});
    // The premise of this part: with equal types, an archive that kept the type alone could not
    // tell these two classes apart.
    ASSERT_EQ(banner->type(), root->type());
    auto decodedRoot = nqtest::roundTrip<NQThemeClass>(root);
    ASSERT_NE(decodedRoot, nullptr);
    EXPECT_EQ(decodedRoot->className(), "NQThemeClass");
    EXPECT_EQ(decodedRoot->themeSubClassForName("Banner")->className(), "TestBannerThemeClass");
}

TEST_F(NQThemeClassTest, DecodingRefusesSubClassesThatAreNoDictionaryOfThemeClasses) {
    // Writes the two keys by hand instead of encoding a real class, so the sub-classes can hold a
    // value that no proper class would write.
    const auto withSubClasses = [](NQValue subClasses) {
        return nqtest::decodeImpostor<NQThemeClass>([subClasses](NQKeyedArchiver& coder) {
            coder.encodeString("Panel", "name.nq");
            coder.encodeValue(subClasses, "themeSubClassesByName.nq");
        });
    };
    EXPECT_EQ(withSubClasses(NQValue::string("Bold")), nullptr);
    // The right container is not enough. Its value is a plain style class, and the whole decode is
    // refused, not just that entry.
    EXPECT_EQ(withSubClasses(
                  NQValue::dictionary({{"Bold", NQValue::object(std::make_shared<NQStyleClass>("Bold"))}})),
              nullptr);
    // The counterpart to the refusals: the same keys with a real theme class decode, so it was the
    // values above that were turned down.
    auto accepted = withSubClasses(NQValue::dictionary(
        {{"Bold", NQValue::object(NQThemeClass::make<NQThemeClass>("Bold", NQValue()))}}));
    ASSERT_NE(accepted, nullptr);
    EXPECT_NE(accepted->themeSubClassForName("Bold"), nullptr);
}

TEST_F(NQThemeClassTest, KindsKnowWhatTheyDeriveFromAndHostKindsAreFoundByEntryName) {
    // isKindOf follows the super kinds by name, from the picture to the panel to the root. It goes
    // upwards only, so a panel is no picture.
    EXPECT_TRUE(nqtest::TestPictureThemeClass::themeClassKind().isKindOf("TestPanelThemeClass"));
    EXPECT_TRUE(nqtest::TestPictureThemeClass::themeClassKind().isKindOf("NQThemeClass"));
    EXPECT_FALSE(nqtest::TestPanelThemeClass::themeClassKind().isKindOf("TestPictureThemeClass"));
    EXPECT_EQ(NQThemeClassKind::forTopLevelEntry("Panel"), &nqtest::TestPanelThemeClass::themeClassKind());
    // The title kind is registered but is not made from a top-level entry, and "panel" below fails
    // on case.
    EXPECT_EQ(NQThemeClassKind::forTopLevelEntry("PanelTitle"), nullptr);
    EXPECT_EQ(NQThemeClassKind::forTopLevelEntry("panel"), nullptr);
    // Entry names are matched to host kinds with "ThemeClass" added, and the block below shows
    // that "QV" in front is accepted too.
    EXPECT_EQ(NQThemeClassKind::hostKindForEntry("Custom"), &nqtest::CustomThemeClass::themeClassKind());
    EXPECT_EQ(NQThemeClassKind::hostKindForEntry("Other"), nullptr);
    {
        // Lives to the end of this block, so "Other", unknown just before, is found only inside
        // it.
        NQRegistry<const NQThemeClassKind*>::Scoped qvKind(NQThemeClassKind::host(), "QVOtherThemeClass",
                                                           &nqtest::CustomThemeClass::themeClassKind());
        EXPECT_EQ(NQThemeClassKind::hostKindForEntry("Other"), &nqtest::CustomThemeClass::themeClassKind());
    }
    // A host's kind table that loops ends the walk.
    static const NQThemeClassKind looping{.className = "LoopingThemeClass",
                                          .superKind = "LoopingThemeClass",
                                          .fullName = {},
                                          .type = NQThemeClassType::None,
                                          .make = &NQThemeClass::make<NQThemeClass>};
    // Registered so that the walk can find the super kind, which is the same kind again.
    NQRegistry<const NQThemeClassKind*>::Scoped loop(NQThemeClassKind::host(), "LoopingThemeClass", &looping);
    // The answer is false, and getting one at all shows that the walk ends.
    EXPECT_FALSE(looping.isKindOf("NQThemeClass"));
}

} // namespace
