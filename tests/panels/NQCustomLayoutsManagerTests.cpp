// Layout providers the host registers by table type.

#include "panels/NQLayoutTestSupport.h"

#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/panels/NQCustomLayoutsManager.h"
#include "NQObjectsModel/panels/NQLayoutElementCell.h"
#include "NQObjectsModel/panels/NQLayoutElementRow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"
#include "datatypes/NQDataTypesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nqtest::json;
using Manager = NQCustomLayoutsManager;

// Overrides className() so that a test can read from the built element which provider made it; the
// standard table answers "NQWorkWithLayoutElementTable".
class MapLayout : public NQWorkWithLayoutElementTable {
public:
    std::string_view className() const override { return "MapLayout"; }
    // Compared with the type given to registerLayoutProvider: registering this class for "Map"
    // takes effect, for "Chart" it does not.
    static std::string_view layoutIdentifier() { return "Map"; }
};

// Shares its identifier with MapLayout and differs in className(), so a replaced registration
// shows in the name of the class built.
class OtherMapLayout : public NQWorkWithLayoutElementTable {
public:
    std::string_view className() const override { return "OtherMapLayout"; }
    static std::string_view layoutIdentifier() { return "Map"; }
};

// Not a layout element: tables of its type are standard tables.
struct MapSettings {
    static std::string_view layoutIdentifier() { return "Map"; }
};

// Builds no element, and says nothing of why.
class VanishingLayout : public NQWorkWithLayoutElementTable {
public:
    static std::string_view layoutIdentifier() { return "Map"; }
    // The element is dropped without an error of its own, so the manager itself has to report that
    // nothing came out.
    bool isDiscardedOnceBuilt() const override { return true; }
};

class NQCustomLayoutsManagerTest : public testing::Test {
protected:
    // Members are initialised before a constructor body runs, so the "Map" entry is already set
    // aside when the model is initialised.
    NQCustomLayoutsManagerTest() { NQObjectsModelInitialize(); }

    // A result can hold an error or a null element. Both count here: the first is reported as a
    // test failure, and either one gives "none" instead of being dereferenced.
    std::string classBuiltFor(std::string_view type) {
        auto element = Manager::getWithLayoutElementForType(reading, type, json("{}"), nullptr);
        EXPECT_TRUE(element) << nqtest::layoutFailure(element);
        return element && *element ? std::string((*element)->className()) : "none";
    }

    NQReadContext reading;
    // Puts back what the registry held for the type.
    NQRegistry<Manager::Factory>::Scoped mapProviders{Manager::providersByType(), "Map", nullptr};
};

TEST_F(NQCustomLayoutsManagerTest, AProviderBuildsTheTablesOfItsTypeOnly) {
    Manager::registerLayoutProvider<MapLayout>("Map");
    EXPECT_EQ(classBuiltFor("Map"), "MapLayout");
    // Types are matched with their case: "map" finds no provider and gets the standard table.
    EXPECT_EQ(classBuiltFor("map"), "NQWorkWithLayoutElementTable");
    // A host's provider is never entered by two readers at once.
    EXPECT_EQ(Manager::providersByType().find("Map")->concurrency, NQReadConcurrency::OneAtATime);
}

TEST_F(NQCustomLayoutsManagerTest, AProviderForAnotherTypeIsNotRegisteredAndALaterOneReplaces) {
    // The identifier is "Map", so this registration is dropped and the call reports nothing. The
    // fixture restores "Map" alone; an entry made for "Chart" would outlive the test.
    Manager::registerLayoutProvider<MapLayout>("Chart");
    EXPECT_FALSE(Manager::providersByType().contains("Chart"));
    Manager::registerLayoutProvider<MapLayout>("Map");
    Manager::registerLayoutProvider<OtherMapLayout>("Map");
    EXPECT_EQ(classBuiltFor("Map"), "OtherMapLayout");
}

TEST_F(NQCustomLayoutsManagerTest, AProviderThatIsNoLayoutElementBuildsStandardTables) {
    // The identifier matches, so the type is accepted, but MapSettings does not derive from the
    // table element and cannot be built as one.
    Manager::registerLayoutProvider<MapSettings>("Map");
    EXPECT_EQ(classBuiltFor("Map"), "NQWorkWithLayoutElementTable");
}

TEST_F(NQCustomLayoutsManagerTest, AProviderThatBuildsNothingFails) {
    Manager::registerLayoutProvider<VanishingLayout>("Map");
    // Calls the manager directly, because classBuiltFor() would count the expected error as a test
    // failure.
    auto element = Manager::getWithLayoutElementForType(reading, "Map", json("{}"), nullptr);
    EXPECT_EQ(nqtest::layoutFailure(element), "Custom layout provider built no element for table type 'Map'");
}

// Inside a cell as at a layout's root: a string "@tableType" goes to the
// providers, any other value builds a standard table.
TEST_F(NQCustomLayoutsManagerTest, ACellsTableGoesToTheProviderOfItsType) {
    Manager::registerLayoutProvider<MapLayout>("Map");
    // "row" is a single object and "cell" a list; both forms are read. The outer table has no
    // "@tableType" and is a standard one.
    auto table = NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
        reading,
        json(R"({"row": {"cell": [{"table": {"@tableType": "Map"}}, {"table": {"@tableType": 3}}]}})"),
        nullptr);
    ASSERT_TRUE(table) << nqtest::layoutFailure(table);
    auto cells = std::dynamic_pointer_cast<NQWorkWithLayoutElementTable>(*table)
                     ->layoutElementTableRows()
                     .at(0)
                     ->layoutElementRowCells();
    // Stops the test here if a cell is missing, since both are indexed below.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(cells[0]->layoutElementCellElement())->className(),
              "MapLayout");
    EXPECT_EQ(std::dynamic_pointer_cast<NQObject>(cells[1]->layoutElementCellElement())->className(),
              "NQWorkWithLayoutElementTable");
}

} // namespace
