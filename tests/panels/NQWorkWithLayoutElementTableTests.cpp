// Tables, rows and cells: what they read, the cell's content dispatch,
// their failures and their archive.

#include "panels/NQLayoutTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQLayoutRectangle.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementCell.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nqtest::json;
using Element = NQWorkWithLayoutElement::Element;
using Table = NQWorkWithLayoutElementTable;

class TestField : public NQWorkWithLayoutElement {
public:
    std::string_view className() const override { return "TestField"; }
    // Reporting Data lets a test tell from the content's type that a cell went down the "data"
    // route.
    NQLayoutElementType layoutElementType() const override { return NQLayoutElementType::Data; }
};

class NQWorkWithLayoutElementTableTest : public testing::Test {
protected:
    // By the time this body runs, the members below are already set up, including the registration
    // of TestField.
    NQWorkWithLayoutElementTableTest() { NQObjectsModelInitialize(); }

    // Reads a table that is expected to be valid. A null loadContext means the fixture's own
    // context, so a test that wants no context at all has to call the loader directly.
    std::shared_ptr<Table> table(std::string_view text,
                                 const NQWorkWithLayoutModelLoadContext* loadContext = nullptr) {
        auto read = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Table>(
            reading, json(text), loadContext ? loadContext : context.get());
        EXPECT_TRUE(read) << nqtest::layoutFailure(read);
        // A failed read has already been recorded by the expectation and gives null here.
        return read ? std::dynamic_pointer_cast<Table>(*read) : nullptr;
    }
    // The text of the error and where it was met.
    std::string failure(std::string_view text) {
        // Unlike table(), this always uses the fixture's context. It adds no step to the path, so
        // the expected paths start at "row".
        auto read = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Table>(reading, json(text),
                                                                                       context.get());
        return read ? "no error"
                    : nqtest::layoutFailure(read) + " at " +
                          NQReadContext::pathOfError(read.error()).value_or("");
    }

    std::shared_ptr<NQWorkWithLayoutModelLoadContext> context = nqtest::layoutContext();
    // Shared by all reads of a test, including several failing ones in a loop. The paths expected
    // there still start at the table, so a finished read must leave no steps behind in it.
    NQReadContext reading;
    // Puts TestField's loader behind the "data" key for as long as the fixture object exists,
    // which is one test. Cells in these tests thus get a TestField wherever their metadata says
    // "data".
    NQRegistry<NQWorkWithLayoutElement::Kinds::Kind>::Scoped fields{
        NQWorkWithLayoutElement::Kinds::registry(), "data",
        &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<TestField>};
};

TEST_F(NQWorkWithLayoutElementTableTest, RowsComeAsAListOrOneAndEmptyCellsAreLeftOut) {
    // A missing "row" and a null one both give a table without rows, not an error.
    EXPECT_TRUE(table(R"({})")->layoutElementTableRows().empty());
    EXPECT_TRUE(table(R"({"row": null})")->childElements().empty());
    // A lone object is taken as a list of one, for the row as well as for its cell.
    EXPECT_EQ(table(R"({"row": {"cell": {"data": {}}}})")->layoutElementTableRows().size(), 1u);
    // The flag counts both as the text "true" and as a boolean. Both cells are dropped, but the
    // row that held them stays in the table with no cells.
    auto emptyCells = table(R"({"row": [{"cell": [{"@empty": "true"}, {"@empty": true}]}]})");
    ASSERT_EQ(emptyCells->layoutElementTableRows().size(), 1u);
    EXPECT_TRUE(emptyCells->layoutElementTableRows()[0]->layoutElementRowCells().empty());
}

TEST_F(NQWorkWithLayoutElementTableTest, TheFirstContentKeyDecides) {
    // "action" is written first, yet "data" is used. The cell tries the content keys in an order
    // of its own, so the order in the metadata has no influence, and the action is ignored without
    // an error.
    auto row =
        table(R"({"row": {"cell": {"action": {"@controlName": "Go"}, "data": {"@controlName": "Name"}}}})")
            ->layoutElementTableRows()
            .at(0);
    auto content = row->layoutElementRowCells().at(0)->layoutElementCellElement();
    EXPECT_EQ(content->layoutElementType(), NQLayoutElementType::Data);
    // The name shows that the content was read from the object under "data" and not just labelled
    // as such.
    EXPECT_EQ(content->layoutElementControlName(), "Name");
}

TEST_F(NQWorkWithLayoutElementTableTest, RowSpansAreAtLeastOneAndFitSixteenBits) {
    // A missing span and a span of 0 both become 1. Text and numbers are accepted alike, and 65535
    // is the largest value that fits the uint16_t.
    const std::pair<std::string, uint16_t> spans[] = {
        {R"({"data": {}})", 1},
        {R"({"data": {}, "@rowSpan": "0"})", 1},
        {R"({"data": {}, "@rowSpan": "1"})", 1},
        {R"({"data": {}, "@rowSpan": "3"})", 3},
        {R"({"data": {}, "@rowSpan": 4})", 4},
        {R"({"data": {}, "@rowSpan": "65535"})", 65535},
    };
    for (const auto& [cell, span] : spans) {
        SCOPED_TRACE(cell);
        // The concatenated text is a temporary that lasts until the end of this statement, which
        // covers the read and the whole chain of calls after it.
        auto cells = table(R"({"row": {"cell": )" + cell + "}}")
                         ->layoutElementTableRows()
                         .at(0)
                         ->layoutElementRowCells();
        EXPECT_EQ(cells.at(0)->layoutElementCellRowSpan(), span);
    }
    // The range has to be checked before the value is narrowed. Cut to sixteen bits, 65536 would
    // become 0 and 4294967297, which is 2^32 + 1, would become 1, so both would pass as ordinary
    // spans.
    for (const char* span : {"-1", "65536", "4294967297"}) {
        SCOPED_TRACE(span);
        // The bad span sits in the second cell, after a valid one, so the path must point to
        // cell[1] and end with the attribute itself.
        EXPECT_EQ(failure(R"({"row": [{"cell": [{"data": {}}, {"data": {}, "@rowSpan": ")" +
                          std::string(span) + R"("}]}]})"),
                  "Cell layout element has invalid row span at row[0].cell[1].@rowSpan");
    }
}

TEST_F(NQWorkWithLayoutElementTableTest, MalformedElementsSayWhatAndWhere) {
    // An index appears in the path only where the metadata has a list: "row[1]" for a list of
    // rows, but "row.cell[1]" when the row is a lone object. In the first case the empty row
    // before the bad one is accepted. A cell with "@empty": false is not empty and so needs
    // content. The texts are compared whole, so their spelling here has to match the messages
    // exactly.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"row": [{}, "row"]})", "Layout element has invalid metadata at row[1]"},
        {R"({"row": {"cell": [{"data": {}}, {"@empty": false}]}})",
         "Cell layout element has invalid metadata (uknown content) at row.cell[1]"},
        {R"({"row": {"cell": {"table": {"row": {"cell": {"data": []}}}}}})",
         "Layout element has invalid metadata at row.cell.table.row.cell.data"},
        {R"({"row": {"cell": {"table": "Main"}}})", "Layout element has invalid metadata at row.cell.table"},
    };
    for (const auto& [metadata, said] : cases) {
        SCOPED_TRACE(metadata);
        EXPECT_EQ(failure(metadata), said);
    }
}

TEST_F(NQWorkWithLayoutElementTableTest, ATableOrRowOfNoMetadataIsRefused) {
    // These reads use a context of their own and pass no load context, so the refusal rests on the
    // missing metadata alone.
    NQReadContext fresh;
    // A default NQValue means no metadata at all, which is different from {}: an empty object
    // reads as a table without rows. The message names the kind of element, while metadata of a
    // wrong type gives the general "Layout element" text.
    auto noTable =
        NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Table>(fresh, NQValue(), nullptr);
    EXPECT_EQ(nqtest::layoutFailure(noTable), "Table layout element has invalid metadata");
    auto noRow = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementRow>(
        fresh, NQValue(), nullptr);
    EXPECT_EQ(nqtest::layoutFailure(noRow), "Row layout element has invalid metadata");
}

TEST_F(NQWorkWithLayoutElementTableTest, PropertiesAtTheirDefaultsAreLeftOut) {
    // Every value here amounts to the default, whether written as a number, as text or in
    // capitals. The header row's bar class is dropped for another reason: it only counts when
    // "@enableHeaderRowPattern" is on, as in the second table.
    auto plain = table(R"({"@ScrollFactor": 1, "@ZoomFactor": "0", "@ScrollAttachment": "PARENT",
        "@headerRowApplicationBarsClass": "Bar", "@overflowBehavior": "Platform Default"})");
    // With nothing worth keeping, the element stores no properties at all, and the getters supply
    // 1.0 and 0.0 themselves.
    EXPECT_TRUE(plain->workWithLayoutElementProperties().isAbsent());
    EXPECT_EQ(plain->layoutElementTableScrollFactor(), 1.0);
    EXPECT_EQ(plain->layoutElementTableZoomFactor(), 0.0);
    EXPECT_EQ(plain->layoutElementTableHeaderRowApplicationBarThemeClassName(), std::nullopt);

    // Here each value differs from its default and must be kept. "0.5" as text and 2 as a number
    // are both read, "True" is accepted with its capital, and the background keeps only the name
    // "Sky".
    auto set = table(R"({"@background": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Sky", "@ScrollFactor": "0.5",
        "@ZoomFactor": 2, "@ScrollAttachment": "Header", "@id": "Main", "@enableHeaderRowPattern": "True",
        "@headerRowApplicationBarsClass": "Bar", "@overflowBehavior": "Clip Content", "@visible": false})");
    EXPECT_EQ(set->layoutElementTableBackgourndImage(), "Sky");
    EXPECT_EQ(set->layoutElementTableScrollFactor(), 0.5);
    EXPECT_EQ(set->layoutElementTableZoomFactor(), 2.0);
    EXPECT_EQ(set->layoutElementScrollAttachment(), "Header");
    EXPECT_EQ(set->layoutElementTableId(), "Main");
    EXPECT_TRUE(set->layoutElementTableEnableHeaderRowPattern());
    EXPECT_EQ(set->layoutElementTableHeaderRowApplicationBarThemeClassName(), "Bar");
    EXPECT_EQ(set->layoutElementTableOverflowBehavior(), NQLayoutElementTableOverflowBehavior::ClipContent);
    EXPECT_FALSE(set->layoutElementVisible());
}

TEST_F(NQWorkWithLayoutElementTableTest, ExpandableBoundsAreReadFromVersion15_0_2On) {
    // These two values would lead to zeros, which differ from the defaults, so the result shows
    // whether the metadata was used or ignored.
    const std::string metadata = R"({"@expandBounds": "None", "@expandLimit": "Behind Application Bars"})";
    struct Case {
        std::optional<std::string> version;
        std::string header;
        std::vector<uint8_t> bounds;
    };
    // Before 15.0.2 the metadata is ignored and the table gets 2, 15, 1, or 1, 1, 1 when the
    // header row pattern is on. From 15.0.2 on the metadata decides and the pattern makes no
    // difference. A context without a version is treated like an old one.
    const Case cases[] = {
        {"15.0.1", "", {2, 15, 1}},     {"15.0.2", "", {0, 0, 0}},     {"16.1", "", {0, 0, 0}},
        {std::nullopt, "", {2, 15, 1}}, {"15.0.1", "true", {1, 1, 1}}, {"15.0.2", "true", {0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.version.value_or("no version") + " " + test.header);
        auto loadContext = nqtest::layoutContext(test.version);
        // The builder starts from the common metadata and adds the header key, so the cases differ
        // only in version and header.
        NQValueDictionaryBuilder withHeader(json(metadata));
        withHeader.set("@enableHeaderRowPattern", NQValue::string(test.header));
        auto read = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Table>(
            reading, withHeader.build(), loadContext.get());
        ASSERT_TRUE(read);
        auto built = std::dynamic_pointer_cast<Table>(*read);
        // Bounds, direction and limit are compared as one list in that order, so a failure shows
        // all three together.
        EXPECT_EQ(
            (std::vector<uint8_t>{built->layoutElementExpandableBounds(),
                                  built->layoutElementExpandDirection(), built->layoutElementExpandLimit()}),
            test.bounds);
    }
    NQReadContext fresh;
    // Calls the loader directly because table() would replace the null with the fixture's context.
    // No context counts as no version, which gives the old default of 2.
    auto noContext =
        NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<Table>(fresh, json(metadata), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Table>(*noContext)->layoutElementExpandableBounds(), 2);
}

TEST_F(NQWorkWithLayoutElementTableTest, OneElementMakesAWholeTable) {
    auto field = std::make_shared<TestField>();
    // No element gives no table, rather than a table with an empty cell.
    EXPECT_EQ(Table::layoutElementTableWithOneCellElement(nullptr, "Form"), nullptr);
    auto whole = Table::layoutElementTableWithOneCellElement(field, "Form");
    ASSERT_NE(whole, nullptr);
    // The table gets a fixed control name, while "Form" becomes its class.
    EXPECT_EQ(whole->layoutElementControlName(), "MainTable.nq");
    EXPECT_EQ(whole->layoutElementClassFullName(), "Form");
    auto cells = whole->layoutElementTableRows().at(0)->layoutElementRowCells();
    ASSERT_EQ(cells.size(), 1u);
    // The cell holds the given element itself, not a copy.
    EXPECT_EQ(cells[0]->layoutElementCellElement(), field);
    // The one cell fills whatever space it is offered: from the origin to the full 320 by 480.
    EXPECT_EQ(cells[0]->layoutElementCellRectangle()->computedFrame(320, 480),
              (NQLayoutFrame{0, 0, 320, 480}));
    EXPECT_EQ(whole->layoutElementHorizontalAlign(), 0);
    EXPECT_EQ(whole->layoutElementExpandDirection(), 15);

    // The two smaller builders can also be used on their own: one wraps an element in a cell, the
    // other a cell in a row, and the row then holds that same cell object.
    auto cell = NQWorkWithLayoutElementCell::layoutElementCellWithElement(field);
    auto row = NQWorkWithLayoutElementRow::layoutElementRowWithOneCellElement(cell);
    ASSERT_EQ(row->childElements().size(), 1u);
    EXPECT_EQ(row->childElements()[0], cell);
}

TEST_F(NQWorkWithLayoutElementTableTest, CellsOfEqualBoundsAndAlignmentShareThemAlsoOnceDecoded) {
    // The first two cells have equal bounds in a different key order and with 4 against 4.0, so
    // sharing must go by value and not by text. The third differs in its width and has no
    // alignment.
    auto read = table(R"({"row": {"@hAlign": "Right", "cell": [
        {"textblock": {}, "@hAlign": "Right", "CellBounds": {"@x": 4, "@widthRelative": 50}},
        {"textblock": {}, "@hAlign": "Right", "CellBounds": {"@widthRelative": 50, "@x": 4.0}},
        {"textblock": {}, "CellBounds": {"@x": 4, "@widthRelative": 40}}]}})");
    // Decoding must restore the sharing as well, so the loop below runs the same checks on both
    // the table read and the decoded one.
    auto decoded = nqtest::roundTrip<Table>(read);
    ASSERT_NE(decoded, nullptr);
    for (const auto& model : {read, decoded}) {
        auto row = std::dynamic_pointer_cast<NQWorkWithLayoutElementRow>(model->childElements().at(0));
        ASSERT_NE(row, nullptr);
        auto cell = [&row](std::size_t index) {
            return std::dynamic_pointer_cast<NQWorkWithLayoutElementCell>(row->childElements().at(index));
        };
        // These compare the objects themselves: equal bounds give one rectangle used by two cells,
        // and a different width gives another.
        EXPECT_EQ(cell(0)->rectangle(), cell(1)->rectangle());
        EXPECT_NE(cell(0)->rectangle(), cell(2)->rectangle());
        // In an area 200 wide, 50 percent is 100 and 40 percent is 80, while x stays at an
        // absolute 4. No height was given, so it is 0.
        EXPECT_EQ(cell(0)->rectangle()->computedFrame(200, 100), (NQLayoutFrame{4, 0, 100, 0}));
        EXPECT_EQ(cell(2)->rectangle()->computedFrame(200, 100), (NQLayoutFrame{4, 0, 80, 0}));
        EXPECT_EQ(cell(0)->align(), cell(1)->align());
        // The alignment is shared across levels too: the row and its cells with "Right" all use
        // one object.
        EXPECT_EQ(cell(0)->align(), row->align());
        // A cell without an alignment of its own has none; it is not given the row's.
        EXPECT_EQ(cell(2)->align(), nullptr);
        EXPECT_EQ(cell(1)->layoutElementHorizontalAlign(), row->layoutElementHorizontalAlign());
        // Guards the line before it, which would also hold if both alignments were lost and read
        // as 0.
        EXPECT_NE(cell(1)->layoutElementHorizontalAlign(), 0);
    }
}

TEST_F(NQWorkWithLayoutElementTableTest, ArchivedSpansBelowTwoAreOneAndBeyondSixteenBitsRefused) {
    // Returns a function that writes a cell's archive by hand, so that spans can be tested which a
    // cell could not hold. The span is captured by value because the returned function outlives
    // this call, and without a span the key is left out entirely.
    auto cellArchive = [](std::optional<int64_t> span) {
        return [span](NQKeyedArchiver& coder) {
            coder.encodeUnsignedInteger(3, "elementId.nq");
            coder.encodeObject(std::make_shared<Table>(), "cellElement.nq");
            coder.encodeObject(std::make_shared<NQLayoutRectangle>(), "rectangle.nq");
            if (span) {
                coder.encodeInteger(*span, "rowSpan.nq");
            }
        };
    };
    // Archives are more lenient than metadata below the range: -4 decodes to 1, while a "@rowSpan"
    // of -1 is an error. A missing key and 0 also give 1.
    for (auto [span, decodedSpan] :
         {std::pair<std::optional<int64_t>, uint16_t>{std::nullopt, 1}, {0, 1}, {-4, 1}, {7, 7}}) {
        auto cell = nqtest::decodeImpostor<NQWorkWithLayoutElementCell>(cellArchive(span));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->layoutElementCellRowSpan(), decodedSpan);
    }
    // Above the range both are strict. 65536 does not fit sixteen bits, and the whole cell is
    // refused instead of the value being cut down.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementCell>(cellArchive(65536)), nullptr);
}

TEST_F(NQWorkWithLayoutElementTableTest, ARowHeightBlockOfTheWrongLengthRefusesTheArchive) {
    // Writes the row height as a raw block of zero bytes, so that only its length varies between
    // the cases.
    auto rowArchive = [](std::size_t blockLength) {
        return [blockLength](NQKeyedArchiver& coder) {
            coder.encodeUnsignedInteger(4, "elementId.nq");
            coder.encodeValue(NQValue::data(std::vector<uint8_t>(blockLength)), "rowHeight.nq");
        };
    };
    // Sixteen bytes is the one accepted length, and a block of zeros then reads as a height of 0
    // percent. This also proves that the rest of the archive is sufficient, so the refusals below
    // are due to the length.
    auto row = nqtest::decodeImpostor<NQWorkWithLayoutElementRow>(rowArchive(16));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->layoutElementRowHeight(), (_nqLayoutDimension{0, NQLayoutDimensionUnit::Percent}));
    // One byte too few and one too many both refuse the row. The block is neither padded nor cut,
    // and the height does not fall back to a default.
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementRow>(rowArchive(15)), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQWorkWithLayoutElementRow>(rowArchive(17)), nullptr);
}

} // namespace
