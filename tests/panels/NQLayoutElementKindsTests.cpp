// Every registered kind of layout element: built from a minimal element of
// its metadata through the registry, and through an archive round trip.

#include "panels/NQLayoutTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElement.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Kinds = NQWorkWithLayoutElement::Kinds;

// What reading one kind has to give. The class name serves two checks: the element made must
// report it, and the coding registry must know it, so that an archive can name the class.
struct MinimalElement {
    std::string metadata;
    std::string className;
    NQLayoutElementType type;
};

// A minimal element of every kind, by the key it is registered under. A kind
// that is registered without a row here fails EveryRegisteredKindHasAMinimalElement.
const std::map<std::string, MinimalElement>& minimalElements() {
    // The map iterates in key order, here cell, row, table, and the first test relies on that when
    // it compares the keys with a sorted list.
    static const std::map<std::string, MinimalElement> elements{
        {"table",
         {R"({"@controlName": "Main"})", "NQWorkWithLayoutElementTable", NQLayoutElementType::Table}},
        {"row", {R"({"cell": {"table": {}}})", "NQWorkWithLayoutElementRow", NQLayoutElementType::Row}},
        {"cell",
         {R"({"table": {}, "@rowSpan": "2"})", "NQWorkWithLayoutElementCell", NQLayoutElementType::Cell}},
    };
    return elements;
}

// The parameter generator at the end calls this before any test body has run, so the model is
// initialized here and not in a fixture. The tests call it again, so initializing must bear being
// repeated.
std::vector<std::string> registeredKinds() {
    NQObjectsModelInitialize();
    return Kinds::registry().names();
}

TEST(NQLayoutElementKinds, EveryRegisteredKindHasAMinimalElement) {
    std::vector<std::string> registered = registeredKinds();
    std::vector<std::string> listed;
    for (const auto& entry : minimalElements()) {
        listed.push_back(entry.first);
    }
    // Only the registry's names need sorting, as the listed ones come out of the map in order. The
    // lists are compared whole, so a row for a kind that is not registered fails as well.
    std::ranges::sort(registered);
    EXPECT_EQ(registered, listed);
}

TEST(NQLayoutElementKinds, AnUnregisteredKindIsAnErrorThatSaysWhere) {
    NQReadContext reading;
    auto inLayout = reading.at("layout");
    auto read =
        NQWorkWithLayoutElement::workWithLayoutElementOfKind(reading, "chart", nqtest::json("{}"), nullptr);
    ASSERT_FALSE(read);
    // The path joins the place entered above, layout, with the kind asked for, chart.
    EXPECT_EQ(NQReadContext::pathOfError(read.error()), "layout.chart");
}

class NQLayoutElementKind : public testing::TestWithParam<std::string> {};

TEST_P(NQLayoutElementKind, IsMadeFromAMinimalElementAndSurvivesTheArchive) {
    const MinimalElement& minimal = minimalElements().at(GetParam());
    auto context = nqtest::layoutContext();
    NQReadContext reading;
    // Taking an id here uses it up, so the element read next must get the one after it. The outer
    // element takes its id before its inner ones: a row has this id, not its cell. Nothing that
    // takes ids may come between this line and the read.
    const uint64_t firstId = NQWorkWithLayoutElement::newUniqueLayoutElementId() + 1;
    auto read = Kinds::read(reading, GetParam(), nqtest::json(minimal.metadata), context.get());
    ASSERT_TRUE(read) << nqtest::layoutFailure(read);
    const std::shared_ptr<NQWorkWithLayoutElement>& element = *read;
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->className(), minimal.className);
    EXPECT_EQ(element->layoutElementType(), minimal.type);
    EXPECT_EQ(element->layoutElementId(), firstId);
    EXPECT_TRUE(NQCodingRegistry::shared().isRegistered(minimal.className));

    // The round trip goes through the base type, so the class name below shows that the concrete
    // class came back.
    auto decoded = nqtest::roundTrip<NQWorkWithLayoutElement>(element);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->className(), minimal.className);
    EXPECT_EQ(decoded->layoutElementControlName(), element->layoutElementControlName());
    EXPECT_EQ(nqtest::layoutTreeRows(decoded), nqtest::layoutTreeRows(element));
}

// The kind becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registered, NQLayoutElementKind, testing::ValuesIn(registeredKinds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
