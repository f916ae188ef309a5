// What every layout element shares: ids, control names, properties, the
// factory's checks, queries by kind, and the archive.

#include "panels/NQLayoutTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementCell.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nqtest::json;
using Element = NQWorkWithLayoutElement::Element;

// A leaf of the kind given at its making, standing in for the kinds of
// fields, actions and images.
template <NQLayoutElementType type> class TestLeaf : public NQWorkWithLayoutElement {
public:
    // Both instantiations answer this one name, so the rows of a printed tree show TestLeaf for a
    // data leaf and an action leaf alike.
    std::string_view className() const override { return "TestLeaf"; }
    NQLayoutElementType layoutElementType() const override { return type; }
};
using TestField = TestLeaf<NQLayoutElementType::Data>;
using TestAction = TestLeaf<NQLayoutElementType::Action>;

// Builds elements straight from metadata. The kind asked for is chosen by template argument, while
// what lies inside a cell is found by its key, so "data" and "action" must be registered before a
// table holding them is read. Googletest makes a new fixture for each test, but the id counter
// lives outside it, so tests compare ids relative to one another and never with fixed numbers.
class NQWorkWithLayoutElementTest : public testing::Test {
protected:
    // Member initialisers run before this body, so both leaf kinds are already registered when the
    // library is initialised.
    NQWorkWithLayoutElementTest() { NQObjectsModelInitialize(); }

    // Reads through the same factory that nested content uses, with the fixture's one reading
    // context. A failure comes back as an error in the result, so callers check the result before
    // they dereference it.
    template <typename Kind> NQResult<Element> build(const NQValue& metadata) {
        return NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Kind>(reading, metadata,
                                                                                 context.get());
    }

    // Owned here because the factory is handed only the raw pointer.
    std::shared_ptr<NQWorkWithLayoutModelLoadContext> context = nqtest::layoutContext();
    NQReadContext reading;
    // The registry key is the metadata key: a cell holding {"data": {}} gets a TestField. Held as
    // a member so that the registration lasts as long as the fixture.
    NQRegistry<NQWorkWithLayoutElement::Kinds::Kind>::Scoped fields{
        NQWorkWithLayoutElement::Kinds::registry(), "data",
        &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<TestField>};
    NQRegistry<NQWorkWithLayoutElement::Kinds::Kind>::Scoped actions{
        NQWorkWithLayoutElement::Kinds::registry(), "action",
        &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<TestAction>};
};

// An absent value is accepted as metadata with nothing in it. A JSON null is not, as
// MetadataThatIsNoDictionaryIsRefused shows.
TEST_F(NQWorkWithLayoutElementTest, AnElementOfNoMetadataHasAnIdAndTheDefaults) {
    auto element = build<TestField>(NQValue());
    ASSERT_TRUE(element && *element) << nqtest::layoutFailure(element);
    EXPECT_GT((*element)->layoutElementId(), 0u);
    // Without a name of its own an element is named after its id: id 12 gives "12.nq".
    EXPECT_EQ((*element)->layoutElementControlName(), std::to_string((*element)->layoutElementId()) + ".nq");
    EXPECT_EQ((*element)->layoutElementClassFullName(), std::nullopt);
    EXPECT_TRUE((*element)->workWithLayoutElementProperties().isAbsent());
    EXPECT_TRUE((*element)->layoutElementVisible());
    EXPECT_TRUE((*element)->layoutElementEnabled());
    EXPECT_EQ((*element)->layoutElementInvisibleMode(), 0);
}

// The first row lists its cells in an array and the second gives its only cell as a plain object;
// both forms are read.
TEST_F(NQWorkWithLayoutElementTest, IdsAreHandedOutOnceAndNumberATreeInPreOrder) {
    auto table = build<NQWorkWithLayoutElementTable>(json(R"({"row": [
        {"cell": [{"data": {}}, {"action": {}}]}, {"cell": {"data": {}}}]})"));
    ASSERT_TRUE(table) << nqtest::layoutFailure(table);
    // The number after the plus sign is the distance from the root's id. An element takes its id
    // before its children do: the first row is +1 and its descendants take +2 to +5, so the second
    // row is +6.
    EXPECT_EQ(nqtest::layoutTreeRows(*table),
              (std::vector<std::string>{
                  "NQWorkWithLayoutElementTable +0 align 0/0 bounds 2/15/1 grow",
                  "  NQWorkWithLayoutElementRow +1 align 0/0",
                  "    NQWorkWithLayoutElementCell +2 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
                  "      TestLeaf +3",
                  "    NQWorkWithLayoutElementCell +4 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
                  "      TestLeaf +5",
                  "  NQWorkWithLayoutElementRow +6 align 0/0",
                  "    NQWorkWithLayoutElementCell +7 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
                  "      TestLeaf +8",
              }));
    // The nine elements took +0 to +8, so +9 comes next. An id drawn and thrown away during
    // reading would break this.
    EXPECT_EQ(NQWorkWithLayoutElement::newUniqueLayoutElementId(), (*table)->layoutElementId() + 9);
}

struct PropertiesCase {
    std::string metadata;
    std::string properties; // JSON, empty for none
    bool visible;
    bool enabled;
    uint8_t invisibleMode;
};

// Only values that differ from the defaults are stored, and the getters fill in the rest. Booleans
// are read from JSON booleans and from text such as "True" or "false". The invisible mode is read
// from its text only: "Collapse Space" gives 1, while the number 1 leaves the default 0 and stores
// nothing.
TEST_F(NQWorkWithLayoutElementTest, PropertiesHoldWhatDiffersFromTheDefaults) {
    const PropertiesCase cases[] = {
        {R"({})", "", true, true, 0},
        {R"({"@visible": "True", "@enabled": true, "@invisibleMode": "Keep Space"})", "", true, true, 0},
        {R"({"@visible": "False"})", R"({"visible": false})", false, true, 0},
        {R"({"@enabled": false})", R"({"enabled": false})", true, false, 0},
        {R"({"@invisibleMode": "Collapse Space"})", R"({"invisibleMode": 1})", true, true, 1},
        {R"({"@invisibleMode": 1})", "", true, true, 0},
        {R"({"@visible": false, "@enabled": "false", "@invisibleMode": "Collapse Space"})",
         R"({"visible": false, "enabled": false, "invisibleMode": 1})", false, false, 1},
    };
    for (const PropertiesCase& test : cases) {
        SCOPED_TRACE(test.metadata);
        auto element = build<TestField>(json(test.metadata));
        ASSERT_TRUE(element) << nqtest::layoutFailure(element);
        const NQValue& properties = (*element)->workWithLayoutElementProperties();
        // With nothing to store the value is absent altogether, not an empty dictionary.
        if (test.properties.empty()) {
            EXPECT_TRUE(properties.isAbsent()) << properties.description();
        } else {
            EXPECT_EQ(properties.description(), json(test.properties).description());
        }
        EXPECT_EQ((*element)->layoutElementVisible(), test.visible);
        EXPECT_EQ((*element)->layoutElementEnabled(), test.enabled);
        EXPECT_EQ((*element)->layoutElementInvisibleMode(), test.invisibleMode);
    }
}

// An empty string counts as no value: the control name falls back to the id and the class is not
// set.
TEST_F(NQWorkWithLayoutElementTest, ControlNamesAndStyleClassesAreNonEmptyStrings) {
    auto named = build<TestField>(json(R"({"@controlName": "Name", "@class": "Attribute.Bold"})"));
    ASSERT_TRUE(named);
    EXPECT_EQ((*named)->layoutElementControlName(), "Name");
    EXPECT_EQ((*named)->layoutElementClassFullName(), "Attribute.Bold");
    auto unnamed = build<TestField>(json(R"({"@controlName": "", "@class": ""})"));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ((*unnamed)->layoutElementControlName(), std::to_string((*unnamed)->layoutElementId()) + ".nq");
    EXPECT_EQ((*unnamed)->layoutElementClassFullName(), std::nullopt);
}

TEST_F(NQWorkWithLayoutElementTest, MetadataThatIsNoDictionaryIsRefused) {
    for (const char* metadata : {"[]", R"("table")", "3", "null"}) {
        SCOPED_TRACE(metadata);
        auto element = build<TestField>(json(metadata));
        EXPECT_EQ(nqtest::layoutFailure(element), "Layout element has invalid metadata");
    }
}

// The flag says whether the search goes on into what a matching or other content element holds.
// Rows and cells are passed through either way, so A is found without it, while B sits in the
// inner table and needs it.
TEST_F(NQWorkWithLayoutElementTest, QueriesByKindPassThroughRowsAndCellsOnly) {
    auto table = build<NQWorkWithLayoutElementTable>(json(R"({"row": [
        {"cell": [{"data": {"@controlName": "A"}}, {"table": {"row": {"cell": {"data": {"@controlName": "B"}}}}}]},
        {"cell": {"action": {}}}]})"));
    ASSERT_TRUE(table) << nqtest::layoutFailure(table);
    auto names = [](const std::vector<std::shared_ptr<NQLayoutElement>>& elements) {
        std::vector<std::string> found;
        for (const auto& element : elements) {
            found.push_back(element->layoutElementControlName());
        }
        return found;
    };
    EXPECT_EQ(names((*table)->childrenOfType(NQLayoutElementType::Data, false)),
              std::vector<std::string>{"A"});
    EXPECT_EQ(names((*table)->childrenOfType(NQLayoutElementType::Data, true)),
              (std::vector<std::string>{"A", "B"}));
    // The one match is the inner table; the table being asked does not count itself.
    EXPECT_EQ((*table)->childrenOfType(NQLayoutElementType::Table, false).size(), 1u);
    EXPECT_TRUE((*table)->hasChildOfType(NQLayoutElementType::Action, false));
    EXPECT_FALSE((*table)->hasChildOfType(NQLayoutElementType::Image, true));
    EXPECT_TRUE((*table)->childrenOfType(NQLayoutElementType::Grid, true).empty());
}

// Inside a cell, the matches of its content come before the content.
TEST_F(NQWorkWithLayoutElementTest, ACellListsWhatItsContentHoldsBeforeTheContent) {
    // In pre-order the outer cell is +0, its table +1, the row +2, the inner cell +3 and the inner
    // table +4. The deep query therefore lists +4 before +1.
    auto cell = build<NQWorkWithLayoutElementCell>(json(R"({"table": {"row": {"cell": {"table": {}}}}})"));
    ASSERT_TRUE(cell) << nqtest::layoutFailure(cell);
    auto tables = (*cell)->childrenOfType(NQLayoutElementType::Table, true);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->layoutElementId(), (*cell)->layoutElementId() + 4);
    EXPECT_EQ(tables[1]->layoutElementId(), (*cell)->layoutElementId() + 1);
    // Without the flag the search stops at the cell's own table, so the inner one is not counted.
    EXPECT_EQ((*cell)->childrenOfType(NQLayoutElementType::Table, false).size(), 1u);
}

// Values built in code reach the factory without the parser's bound: a
// tree deeper than a document can be is an error, not a stack overflow.
NQValue nestedTables(std::size_t depth) {
    // Wraps from the inside out in a loop, so making the value needs no recursion. A depth of 1
    // gives {"row": {"cell": {"table": {}}}}, and a depth of 0 an empty table.
    NQValue table = json("{}");
    for (std::size_t level = 0; level < depth; ++level) {
        NQValue cell = NQValueDictionaryBuilder().set("table", table).build();
        NQValue row = NQValueDictionaryBuilder().set("cell", cell).build();
        table = NQValueDictionaryBuilder().set("row", row).build();
    }
    return table;
}

TEST_F(NQWorkWithLayoutElementTest, ATreeAsDeepAsADocumentIsReadAndADeeperOneIsAnError) {
    // Each level enters "row", "cell" and "table".
    constexpr std::size_t deepest = NQWorkWithLayoutElement::maximumNesting / 3;
    EXPECT_TRUE(build<NQWorkWithLayoutElementTable>(nestedTables(deepest)));
    auto tooDeep = build<NQWorkWithLayoutElementTable>(nestedTables(deepest + 1));
    EXPECT_EQ(nqtest::layoutFailure(tooDeep), "Layout element is nested too deeply");
}

TEST_F(NQWorkWithLayoutElementTest, ALayoutDocumentNested100000DeepEndsAtTheParser) {
    constexpr std::size_t depth = 100000;
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) {
        text += R"({"row": {"cell": {"table": )";
    }
    // Each level opened three braces, and the innermost table is "{}". The text is thus balanced,
    // and its depth is what the parser refuses, not its syntax.
    text += "{}" + std::string(3 * depth, '}');
    auto document = NQJSON::parse(text, "home.panel.json");
    ASSERT_FALSE(document.has_value());
    EXPECT_TRUE(document.error().isModelError());
}

// Decoding an id has to move the counter past it, or elements made later could share ids with
// those from the cache. The gap of 1000 makes sure the decoded id lies ahead of the counter.
TEST_F(NQWorkWithLayoutElementTest, IdsReadFromTheCacheAreNotHandedOutAgain) {
    const uint64_t cachedId = NQWorkWithLayoutElement::newUniqueLayoutElementId() + 1000;
    // The callback writes the archive's keys by hand. An id alone is enough for a table to be
    // decoded.
    auto decoded = nqtest::decodeImpostor<NQWorkWithLayoutElementTable>(
        [&](NQKeyedArchiver& coder) { coder.encodeUnsignedInteger(cachedId, "elementId.nq"); });
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->layoutElementId(), cachedId);
    EXPECT_EQ(NQWorkWithLayoutElement::newUniqueLayoutElementId(), cachedId + 1);
}

// The last two archives carry a valid id, so their refusal comes from the other key: properties
// that are a string, and a child that is no element. Keys must be spelt just as the element reads
// them, since an unread key would leave an archive that decodes.
TEST_F(NQWorkWithLayoutElementTest, ArchivesOfElementsWithoutIdOrWithOddPropertiesAreRefused) {
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementTable>([](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementTable>([](NQKeyedArchiver& coder) {
                  coder.encodeUnsignedInteger(7, "elementId.nq");
                  coder.encodeValue(NQValue::string("visible"), "properites.nq");
              }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementTable>([](NQKeyedArchiver& coder) {
                  coder.encodeUnsignedInteger(7, "elementId.nq");
                  coder.encodeValue(NQValue::array({NQValue::string("x")}), "childElements.nq");
              }),
              nullptr);
}

} // namespace
