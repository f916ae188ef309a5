// Every registered theme-class kind, from its entry of
// tests/fixtures/themes/theme-class-kinds.json: the class its document entry
// makes, the values it reads, its defaults, its sub-classes (made from the
// entry and required) and an archive round trip. A kind registered without
// an entry fails EveryRegisteredKindHasAFixtureEntry.

#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Read and parsed on the first call only; the static then serves later tests, and the reference
// returned stays valid for the whole run. The path starts at NQ_SOURCE_DIR, so the tests do not
// depend on the directory they are run from.
const NQValue& fixture() {
    static const NQValue document = [] {
        std::ifstream file(std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "themes" /
                           "theme-class-kinds.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return NQJSON::parse(text, "theme-class-kinds.json").value();
    }();
    return document;
}

// The library's kinds, registered at initialisation, which the suite is
// instantiated before.
std::vector<std::string> registeredKinds() {
    // Called both for the instantiation and in the completeness test, so the initialisation has to
    // bear being repeated.
    NQObjectsModelInitialize();
    return NQThemeClassKind::library().names();
}

// Whether a stored value is what the fixture writes: null for none, a
// colour text for a colour, numbers by value.
::testing::AssertionResult isFixtureValue(const NQValue& actual, const NQValue& expected) {
    // The order of the cases matters. A null in the fixture is met only by an absent value. A text
    // is compared as a colour when the stored value reads as one, by hex text, so two spellings of
    // one colour agree; the fixture's text must then be a colour too, since its conversion is
    // dereferenced. Anything else, plain text included, goes by equality.
    if (expected.isNull() ? actual.isAbsent()
                          : (expected.isString() && NQColorObject::colorFromValue(actual)
                                 ? NQColorObject::colorFromValue(actual)->hexString() ==
                                       NQColor::colorFromValue(expected)->hexString()
                                 : actual == expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.description() << ", expected " << expected.description();
}

// Each sub-class by name with its class, at any depth.
std::map<std::string, std::string> subClassKinds(const NQThemeClass& themeClass) {
    // emplace and merge both keep the entry already there, so when two sub-classes in the tree
    // share a name, the one met first in this parent-before-children walk is the one compared.
    std::map<std::string, std::string> kinds;
    for (const auto& [name, subClass] : themeClass.themeSubClassesByName()) {
        kinds.emplace(name, std::string(subClass->className()));
        kinds.merge(subClassKinds(*subClass));
    }
    return kinds;
}

// The fixture writes the whole tree flat, as sub-class name to class name, which is the shape
// subClassKinds gives. Both are sorted maps, so the order in the JSON does not matter.
std::map<std::string, std::string> fixtureSubClassKinds(const NQValue& expected) {
    std::map<std::string, std::string> kinds;
    for (const auto& member : expected.members()) {
        kinds.emplace(std::string(member.key), std::string(member.value.stringView()));
    }
    return kinds;
}

// Runs each test body once per registered class name, with the kind and its fixture entry looked
// up beforehand.
class NQRegisteredThemeClassKind : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use _kind
        // and _entry without checking them again.
        _kind = NQThemeClassKind::forClassName(GetParam());
        ASSERT_NE(_kind, nullptr);
        _entry = fixture()[GetParam()];
        ASSERT_TRUE(_entry.isDictionary()) << "no fixture entry for " << GetParam();
    }

    // Named with the kind's full name, so that it gets its required sub-classes.
    std::string className() const {
        // A kind without a full name has no name to match, so any name will do for it.
        return _kind->fullName.empty() ? "Sample" : std::string(_kind->fullName);
    }

    // Points at the registered kind and does not own it.
    const NQThemeClassKind* _kind = nullptr;
    NQValue _entry;
};

// Compares both ways: a fixture entry left behind for a kind that is no longer registered fails as
// well.
TEST(NQThemeClassKinds, EveryRegisteredKindHasAFixtureEntry) {
    std::vector<std::string> listed;
    for (const auto& member : fixture().members()) {
        listed.emplace_back(member.key);
    }
    std::vector<std::string> registered = registeredKinds();
    // Registration order and the order of the document's members are unrelated, so both lists are
    // sorted before they are compared.
    std::ranges::sort(registered);
    std::ranges::sort(listed);
    EXPECT_EQ(registered, listed);
}

TEST_P(NQRegisteredThemeClassKind, MakesItsClassWithTheValuesOfItsEntry) {
    const auto themeClass = _kind->make(className(), _entry["entry"]);
    ASSERT_NE(themeClass, nullptr);
    EXPECT_EQ(themeClass->className(), GetParam());
    // Compared by address: the class has to answer the registered kind itself, not an equal copy.
    EXPECT_EQ(&themeClass->kind(), _kind);
    for (const auto& member : _entry["values"].members()) {
        EXPECT_TRUE(isFixtureValue(themeClass->ownPropertyValueForName(member.key), member.value))
            << member.key;
    }
}

TEST_P(NQRegisteredThemeClassKind, AnswersTheDefaultsOfItsKind) {
    const auto themeClass = NQThemeClass::withKind(*_kind);
    // With nothing stored, the values checked below can come only from the kind's defaults.
    ASSERT_TRUE(themeClass->propertiesValuesByName().empty());
    for (const auto& member : _entry["defaults"].members()) {
        EXPECT_TRUE(isFixtureValue(themeClass->styleClassDefaultPropertyValueForName(themeClass, member.key),
                                   member.value))
            << member.key;
    }
}

TEST_P(NQRegisteredThemeClassKind, HoldsTheSubClassesOfItsEntryAndTheRequiredOnes) {
    const auto themeClass = _kind->make(className(), _entry["entry"]);
    // Making the class reads the sub-classes written in the entry; the required ones come only
    // with this call, and the fixture lists both together.
    themeClass->addRequiredSubClasses();
    EXPECT_EQ(subClassKinds(*themeClass), fixtureSubClassKinds(_entry["subClasses"]));
    // The names and classes above cover every depth, while the parent link is checked for the
    // direct sub-classes.
    for (const auto& [name, subClass] : themeClass->themeSubClassesByName()) {
        EXPECT_EQ(subClass->parentThemeClass(), themeClass) << name;
    }
}

TEST_P(NQRegisteredThemeClassKind, SurvivesAnArchiveRoundTrip) {
    const auto themeClass = _kind->make(className(), _entry["entry"]);
    themeClass->addRequiredSubClasses();
    const auto decoded = nqtest::roundTrip<NQThemeClass>(themeClass);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->className(), GetParam());
    // The description is compared with that of the class before archiving, so the fixture needs no
    // text for it.
    EXPECT_EQ(decoded->description(), themeClass->description());
    EXPECT_EQ(subClassKinds(*decoded), subClassKinds(*themeClass));
}

// The class name becomes the last part of the test's name, so a failure shows which kind it is
// about. GoogleTest wants such names unique and made of letters, digits and underscores, which
// holds for C++ class names.
INSTANTIATE_TEST_SUITE_P(Registered, NQRegisteredThemeClassKind, ::testing::ValuesIn(registeredKinds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
