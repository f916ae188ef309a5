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
    // Both objects are listed under the domain identifier, but "name" is an attribute, so only
    // "email" of the two entries reaches the table. This gives the size of 1 expected below.
    NQKBObjectsTables tables(
        {{std::string(NQObjectTypeIdentifierDomain),
          {{"email", std::make_shared<NQDomainInfo>("Email", NQDataType::Character, "E-mail", NQValue())},
           {"name", std::make_shared<NQAttributeInfo>("Name", NQDataType::Character, "Name", NQValue())}}}});
    // The kinds come from the registry itself, so a newly registered kind is covered here without
    // a change to the test. The identifier is printed on failure, since the loop alone would not
    // tell which kind lacks its table.
    for (const std::string& identifier : NQKBObjectsTables::kinds().names()) {
        EXPECT_NE(tables.tableForIdentifier(identifier), nullptr) << identifier;
    }
    // Objects of another class are left out; a table read as another class is empty.
    EXPECT_EQ(tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 1u);
    EXPECT_TRUE(tables.table<NQAttributeInfo>(NQObjectTypeIdentifierDomain).empty());
    EXPECT_TRUE(tables.table<NQDomainInfo>("no such kind").empty());
    // The comparison is between pointers: the lookup by name has to answer the stored object
    // itself, not an equal one.
    EXPECT_EQ(tables.objectForName(NQObjectTypeIdentifierDomain, "email"),
              tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).at("email"));
}

TEST(NQKBObjectsTables, ACopyHasTablesOfItsOwn) {
    NQKBObjectsTables tables;
    tables.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain)["email"] =
        std::make_shared<NQDomainInfo>("Email", NQDataType::Character, "E-mail", NQValue());
    NQKBObjectsTables copy = tables;
    // Clearing goes through the copy alone. Had the two shared one map, the original would drop
    // from 1 entry to 0.
    copy.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain).clear();
    EXPECT_EQ(tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 1u);
    EXPECT_TRUE(copy.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).empty());
}

// Each call makes a new object, so two domains can be told apart by pointer in the expectations
// below, whatever their names are.
std::shared_ptr<NQDomainInfo> domain(const std::string& name) {
    return std::make_shared<NQDomainInfo>(name, NQDataType::Character, name, NQValue());
}

TEST(NQKBObjectsTables, TablesReadingThroughAnswerTheUnderlyingOnesUntilFilledAndAddOnlyNewNames) {
    NQKBObjectsTables tables;
    const auto email = domain("Email");
    tables.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain)["email"] = email;
    tables.mutableTable<NQAttributeInfo>(NQObjectTypeIdentifierAttribute)["name"] =
        std::make_shared<NQAttributeInfo>("Name", NQDataType::Character, "Name", NQValue());

    NQKBObjectsTables beside = NQKBObjectsTables::readingThrough(tables);
    // Nothing has been written to the new tables yet, so both the lookup by name and the typed
    // read are answered from the underlying ones.
    EXPECT_EQ(beside.objectForName(NQObjectTypeIdentifierDomain, "email"), email);
    EXPECT_EQ(beside.table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute).size(), 1u);
    const auto otherEmail = domain("EMAIL");
    const auto phone = domain("Phone");
    // The key "email" is deliberately used again with a different object, and "phone" is new. The
    // upper tables then hold 2 domains while the underlying ones still hold 1, so writing does not
    // reach through.
    beside.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain)["email"] = otherEmail;
    beside.mutableTable<NQDomainInfo>(NQObjectTypeIdentifierDomain)["phone"] = phone;
    EXPECT_EQ(beside.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 2u);
    EXPECT_EQ(tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain).size(), 1u) << "read only";

    // The upper tables are given away here and are not used again after the move.
    tables.addNewObjects(std::move(beside));
    const auto& domains = tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain);
    ASSERT_EQ(domains.size(), 2u);
    // Of the two incoming domains "email" is already taken and keeps its first object, and "phone"
    // is added: 1 + 1 = 2 entries.
    EXPECT_EQ(domains.at("email"), email) << "the first object of a name wins";
    EXPECT_EQ(domains.at("phone"), phone);
    // The attributes were only read through the upper tables and never filled there, so merging
    // must neither lose nor replace the one that was present.
    EXPECT_EQ(tables.table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute).size(), 1u);
    EXPECT_NE(tables.tableForIdentifier(NQObjectTypeIdentifierDomain), nullptr);
}

} // namespace
