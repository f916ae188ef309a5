// A layout of the element kinds there are, read into its tree (empty cells
// take an id and are left out) and through an archive round trip. Kinds that
// are added add their elements to the fixture and their rows to the table.

#include "panels/NQLayoutTestSupport.h"
#include "panels/NQLeafLayoutTestSupport.h"
#include "panels/NQPanelDataTestSupport.h"
#include "support/NQArchiveTestSupport.h"

#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutModelLoadContext.h"

#include <gtest/gtest.h>

namespace {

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
        "  NQWorkWithLayoutElementRow +12 align 0/0",
        "    NQWorkWithLayoutElementCell +13 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementGroup +14 'Box' grow",
        "        NQWorkWithLayoutElementTable +15 'BoxTable' align 0/0 bounds 2/15/1 grow",
        "    NQWorkWithLayoutElementCell +16 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementTabs +17 'Pages' bounds 0/0/1",
        "        NQWorkWithLayoutElementTable +18 'PageOne' align 0/0 bounds 2/15/1 grow",
        "        NQWorkWithLayoutElementTable +20 'PageTwo' align 0/0 bounds 2/15/1",
        "    NQWorkWithLayoutElementCell +22 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementContentWithAutoGrow +23",
        "    NQWorkWithLayoutElementCell +24 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementContent +25",
        "    NQWorkWithLayoutElementCell +26 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementComponentContainer +27 'About' grow",
        "    NQWorkWithLayoutElementCell +28 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementGrid +29 'Notes' bounds 2/5/1 grow",
        "        NQWorkWithLayoutElementTable +31 align 0/0 bounds 2/15/1",
        "        NQWorkWithLayoutElementTable +30 align 0/0 bounds 2/15/1 grow",
        "  NQWorkWithLayoutElementRow +32 align 0/0",
        "    NQWorkWithLayoutElementCell +33 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementData +34 'Name' grow",
        "    NQWorkWithLayoutElementCell +35 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementAction +36 'ShareButton'",
        "    NQWorkWithLayoutElementCell +37 align 0/0 grow rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementTextBlock +38 grow",
        "    NQWorkWithLayoutElementCell +39 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementImage +40",
        "    NQWorkWithLayoutElementCell +41 align 0/0 rect 0,0,0,0 0%,0%,100%,100% span 1",
        "      NQWorkWithLayoutElementUserControl +42 'Chart'",
        "        NQWorkWithLayoutElementTable +43 'Legend' align 0/0 bounds 2/15/1 grow",
    };
    return rows;
}

TEST(NQLayoutFixture, ReadsIntoItsTreeAndSurvivesTheArchive) {
    NQObjectsModelInitialize();
    auto context = nqtest::leafLayoutContext();
    NQReadContext reading;
    auto root = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
        reading, nqtest::panelFixture("layout-tables.json"), context.get());
    ASSERT_TRUE(root) << nqtest::layoutFailure(root);
    EXPECT_EQ(nqtest::layoutTreeRows(*root), fixtureTree());

    auto decoded = nqtest::roundTrip<NQWorkWithLayoutElementTable>(*root);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->layoutElementId(), (*root)->layoutElementId());
    EXPECT_EQ(nqtest::layoutTreeRows(decoded), fixtureTree());
    EXPECT_EQ(decoded->layoutElementTableHeight(), (_nqLayoutDimension{320, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(decoded->layoutElementTableFixedHeightSum(), 120);
    EXPECT_EQ(decoded->layoutElementTableRows().at(0)->layoutElementRowHeight(),
              (_nqLayoutDimension{60, NQLayoutDimensionUnit::Point}));
    EXPECT_EQ(decoded->layoutElementClassFullName(), "Table.Main");
}

} // namespace
