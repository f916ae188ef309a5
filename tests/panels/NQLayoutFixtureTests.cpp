// A layout of the element kinds there are, read into its tree (empty cells
// take an id and are left out) and through an archive round trip. Kinds that
// are added add their elements to the fixture and their rows to the table.

#include "panels/NQLayoutTestSupport.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

#include <gtest/gtest.h>

namespace {

// The number after the plus sign is the id less the root's id. It jumps from +4 to +7 because two
// empty cells took +5 and +6 before they were left out. A change in how ids are handed out
// therefore shows here even when the tree keeps its shape.
const std::vector<std::string>& fixtureTree() {
    static const std::vector<std::string> rows{
        "NQWorkWithLayoutElementTable +0 'MainTable' align 2/3 bounds 1/3/1 grow",
        "  NQWorkWithLayoutElementRow +1 align 1/0",
        "    NQWorkWithLayoutElementCell +2 align 3/2 rect 8,4,-16,-8 0%,0%,50%,100% span 2",
        "      NQWorkWithLayoutElementTable +3 'Inner' align 0/0 bounds 2/15/1",
        "        NQWorkWithLayoutElementRow +4 align 0/0",
        "    NQWorkWithLayoutElementCell +7 align 0/0 grow rect 0,0,0,0 50%,0%,50%,100% span 1",
        "      NQWorkWithLayoutElementTable +8 align 0/0 bounds 1/1/1 grow",
        "  NQWorkWithLayoutElementRow +9 align 0/0",
        "    NQWorkWithLayoutElementCell +10 align 0/1 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementTable +11 align 3/0 bounds 2/15/1 grow",
    };
    return rows;
}

TEST(NQLayoutFixture, ReadsIntoItsTreeAndSurvivesTheArchive) {
    // The classes have to be registered before the fixture is read, as this test may run alone or
    // first.
    NQObjectsModelInitialize();
    auto context = nqtest::layoutContext("16.0.0");
    NQReadContext reading;
    auto root = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
        reading, nqtest::panelFixture("layout-tables.json"), context.get());
    ASSERT_TRUE(root) << nqtest::layoutFailure(root);
    EXPECT_EQ(nqtest::layoutTreeRows(*root), fixtureTree());

    auto decoded = nqtest::roundTrip<NQWorkWithLayoutElementTable>(*root);
    ASSERT_NE(decoded, nullptr);
    // The rows show ids relative to the root only, so a shift of all ids would go unseen without
    // this check.
    EXPECT_EQ(decoded->layoutElementId(), (*root)->layoutElementId());
    EXPECT_EQ(nqtest::layoutTreeRows(decoded), fixtureTree());
    // The table's height and fixed sum, the row's height and the full class name are not part of
    // the printed rows. They are checked one by one on the decoded tree, which shows both that
    // they were read and that they were archived.
    EXPECT_EQ(decoded->layoutElementTableHeight(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(decoded->layoutElementTableFixedHeightSum(), 120);
    EXPECT_EQ(decoded->layoutElementTableRows().at(0)->layoutElementRowHeight(),
              (_nqLayoutDimension{60, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(decoded->layoutElementClassFullName(), "Table.Main");
}

} // namespace
