// The knowledge-base tables of the registered kinds: typed by their class,
// filled from objects by identifier, copied deeply.

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NQKBObjectsTables, EveryRegisteredKindHasATableOfItsClass) {
    NQKBObjectsTables tables(
        {{std::string(NQObjectTypeIdentifierDomain),
          {{"email", std::make_shared<NQDomainInfo>("Email", NQDataType::Character, "E-mail", NQValue())},
           {"name", std::make_shared<NQAttributeInfo>("Name", NQDataType::Character, "Name", NQValue())}}}});
    for (const std::string& identifier : NQKBObjectsTables::kinds().names()) {
        EXPECT_NE(tables.tableForIdentifier(identifier), nullptr) << identifier;
    }
    // Objects of another class are left out; a table read as another class is empty.
    EXPECT_EQ(tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 1u);
    EXPECT_TRUE(tables.table<NQAttributeInfo>(NQObjectTypeIdentifierDomain).empty());
    EXPECT_TRUE(tables.table<NQDomainInfo>("no such kind").empty());
    EXPECT_EQ(tables.objectForName(NQObjectTypeIdentifierDomain, "email"),
              tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).at("email"));
}

TEST(NQKBObjectsTables, ACopyHasTablesOfItsOwn) {
    NQKBObjectsTables tables;
    tables.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain)["email"] =
        std::make_shared<NQDomainInfo>("Email", NQDataType::Character, "E-mail", NQValue());
    NQKBObjectsTables copy = tables;
    copy.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain).clear();
    EXPECT_EQ(tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 1u);
    EXPECT_TRUE(copy.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).empty());
}

} // namespace
