/*
 * Checks how a field that lacks a value takes it from the domain it is based on, and so on up the
 * chain. Knowledge bases are built from attributes and domains, and a field's links are then
 * resolved by name, in its own model if it has one and otherwise in the current model. The
 * remaining tests cover the ways this can fail: missing names, loops and overlong chains, where
 * the collected fatal error reports show what was announced. One test reads the same chains from
 * several threads.
 */
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using nqtest::FatalErrorReports;
using nqtest::json;
using nqtest::knowledgeBase;

using Attributes = std::vector<std::shared_ptr<NQAttributeInfo>>;
using Domains = std::vector<std::shared_ptr<NQDomainInfo>>;

std::shared_ptr<NQDomainInfo> domain(std::string_view metadata) {
    return NQDomainInfo::fromMetadata(json(metadata));
}
std::shared_ptr<NQAttributeInfo> attribute(std::string_view metadata) {
    return NQAttributeInfo::fromMetadata(json(metadata));
}

TEST(NQBasedOnChain, AFieldFallsBackToWhatItIsBasedOn) {
    auto money = domain(R"({"Name": "Money", "Type": "Numeric", "Length": 12, "Decimals": 2,
        "InputPicture": "ZZZ,ZZZ,ZZ9.99", "RegularExpression": "[0-9.]+", "Suggest": true, "IsPassword": true})");
    auto price = attribute(R"({"Name": "Price", "Type": "Numeric", "Domain": "Money"})");
    // Refers to "money" in lower case although the domain is called "Money"; the link is found all
    // the same.
    auto cost = attribute(R"({"Name": "Cost", "Type": "Numeric", "Domain": "money", "InputPicture": "ZZ9",
        "Suggest": false, "IsPassword": false})");
    // No current model is set in this test, so the domain has to be found through this knowledge
    // base.
    auto model = knowledgeBase(Attributes{price, cost}, Domains{money});

    // The cast gives both sides the same pointer type; the comparison is still by object identity.
    EXPECT_EQ(price->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(money));
    EXPECT_EQ(price->basedOnName(), "Money");
    // Price has no length of its own, so 12 comes from Money.
    EXPECT_EQ(price->length(), 12u);
    EXPECT_EQ(price->decimals(), 2u);
    EXPECT_EQ(price->inputPicture(), "ZZZ,ZZZ,ZZ9.99");
    EXPECT_EQ(price->regularExpression(), "[0-9.]+");
    EXPECT_TRUE(price->suggest());
    EXPECT_TRUE(price->password());
    // Own values win; a false flag stores nothing and so still falls back.
    EXPECT_EQ(cost->inputPicture(), "ZZ9");
    EXPECT_TRUE(cost->suggest());
    // No "bo" of its own: no name, even though the chain goes on higher up.
    EXPECT_EQ(money->basedOnName(), std::nullopt);
}

TEST(NQBasedOnChain, AWholeChainIsResolvedInOneCallAgainstOneModel) {
    auto base = domain(R"({"Name": "Base", "Type": "Character", "Length": 20, "InputPicture": "@!"})");
    auto middle = domain(R"({"Name": "Middle", "Type": "Character", "Domain": "Base"})");
    auto name = attribute(R"({"Name": "CustomerName", "Type": "Character", "Domain": "Middle"})");
    auto model = knowledgeBase(Attributes{name}, Domains{base, middle});
    auto other = knowledgeBase(Attributes{}, Domains{});
    // The current model holds no domains, so resolution can succeed only through the model passed
    // in below.
    NQScopedCurrentModel current(NQModel::create(other));

    // One call on the attribute is meant to link CustomerName to Middle and Middle to Base. Base
    // names no domain and ends the chain.
    name->ensureBasedOnInfoIsLoaded(model);
    EXPECT_EQ(name->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(middle));
    EXPECT_EQ(middle->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(base));
    EXPECT_EQ(base->basedOnInfo(), nullptr);
    // The value lies two steps up: neither CustomerName nor Middle has a length, Base has 20.
    EXPECT_EQ(name->length(), 20u);
    EXPECT_EQ(name->inputPicture(), "@!");
    // For an attribute the helper returns the nearest domain, Middle and not Base; for a domain it
    // returns that domain itself.
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(name), middle);
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(middle), middle);
    EXPECT_EQ(NQEntityHelper::attributeInfoFromFieldInfo(name), name);
    // The attribute helper does not search the chain: a domain yields null.
    EXPECT_EQ(NQEntityHelper::attributeInfoFromFieldInfo(middle), nullptr);
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(nullptr), nullptr);
}

TEST(NQBasedOnChain, ResolvesThroughTheObjectsOwnModelNotTheCurrentOne) {
    auto ownCode = domain(R"({"Name": "Code", "Type": "Character", "Length": 5})");
    // Same name, different length: a result of 99 would show that the current model had been asked
    // instead of the field's own.
    auto currentCode = domain(R"({"Name": "Code", "Type": "Character", "Length": 99})");
    auto field = attribute(R"({"Name": "ProductCode", "Type": "Character", "Domain": "Code"})");
    auto own = knowledgeBase(Attributes{field}, Domains{ownCode});
    NQScopedCurrentModel current(NQModel::create(knowledgeBase(Attributes{}, Domains{currentCode})));

    EXPECT_EQ(field->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(ownCode));
    EXPECT_EQ(field->length(), 5u);
}

TEST(NQBasedOnChain, AFieldInNoModelAsksTheCurrentModelEachTime) {
    FatalErrorReports reports;
    auto field = attribute(R"({"Name": "ProductCode", "Type": "Character", "Domain": "Code"})");
    // Neither an own nor a current model exists yet, so the link is null and the length falls back
    // to 0.
    EXPECT_EQ(field->basedOnInfo(), nullptr);
    EXPECT_EQ(field->length(), 0u);

    auto code = domain(R"({"Name": "Code", "Type": "Character", "Length": 7})");
    NQScopedCurrentModel current(NQModel::create(knowledgeBase(Attributes{}, Domains{code})));
    // The earlier miss must not stick: once a current model knows Code, the same field finds it
    // and reads 7.
    EXPECT_EQ(field->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(code));
    EXPECT_EQ(field->length(), 7u);
    // Two reads failed above, yet one message is expected.
    EXPECT_EQ(reports.messages(),
              std::vector<std::string>{"Based on field info not found for based on name: Code"});
}

TEST(NQBasedOnChain, AMissIsReportedOnceAndNotKept) {
    FatalErrorReports reports;
    auto field = attribute(R"({"Name": "ProductCode", "Type": "Character", "Domain": "Code"})");
    auto empty = knowledgeBase(Attributes{}, Domains{});
    // Three failed attempts, twice with an empty model and once with none, must leave a single
    // report.
    field->ensureBasedOnInfoIsLoaded(empty);
    field->ensureBasedOnInfoIsLoaded(empty);
    field->ensureBasedOnInfoIsLoaded(nullptr);
    EXPECT_EQ(reports.messages(),
              std::vector<std::string>{"Based on field info not found for based on name: Code"});

    auto code = domain(R"({"Name": "Code", "Type": "Character", "Length": 7})");
    // A failed lookup is not cached, so a later call with a model that has the domain still
    // succeeds.
    field->ensureBasedOnInfoIsLoaded(knowledgeBase(Attributes{}, Domains{code}));
    EXPECT_EQ(field->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(code));
}

TEST(NQBasedOnChain, ABasedOnTypeWithoutANameIsReported) {
    FatalErrorReports reports;
    // Built directly from stored properties, with a based-on type under "bot" but no name under
    // "bo".
    auto field =
        std::make_shared<NQAttributeInfo>("Code", NQDataType::Character, std::nullopt, json(R"({"bot": 2})"));
    auto model = knowledgeBase(Attributes{field}, Domains{});
    EXPECT_EQ(field->basedOnInfo(), nullptr);
    // The repeated read checks that the second failure adds no further message.
    EXPECT_EQ(field->basedOnInfo(), nullptr);
    EXPECT_EQ(reports.messages(),
              std::vector<std::string>{"Based on name should be not nil for based on type 2"});
}

TEST(NQBasedOnChain, ALoopEndsTheWalkWithNoValue) {
    FatalErrorReports reports;
    // Three shapes: Itself points to itself, First and Second point to each other, and Third leads
    // into that pair from outside.
    auto itself = domain(R"({"Name": "Itself", "Type": "Character", "Domain": "Itself"})");
    auto first = domain(R"({"Name": "First", "Type": "Character", "Domain": "Second"})");
    auto second = domain(R"({"Name": "Second", "Type": "Character", "Domain": "First"})");
    auto third = domain(R"({"Name": "Third", "Type": "Character", "Domain": "First", "Length": 3})");
    auto viaLoop = attribute(R"({"Name": "Code", "Type": "Character", "Domain": "Third"})");
    auto model = knowledgeBase(Attributes{viaLoop}, Domains{itself, first, second, third});

    EXPECT_EQ(itself->basedOnInfo(), nullptr);
    EXPECT_EQ(itself->length(), 0u);
    // Third has its own length, so the walk from Code stops at 3 before it reaches the loop.
    EXPECT_EQ(viaLoop->length(), 3u);
    // Third may link to First because it is not part of the loop; the members of the loop get no
    // link at all.
    EXPECT_EQ(third->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(first));
    EXPECT_EQ(first->basedOnInfo(), nullptr);
    EXPECT_EQ(second->basedOnInfo(), nullptr);
    EXPECT_EQ(second->inputPicture(), std::nullopt);
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(viaLoop), third);
    // A loop ends quietly, unlike a missing name, which is reported.
    EXPECT_TRUE(reports.messages().empty());
}

TEST(NQBasedOnChain, AnOverlongChainIsCut) {
    FatalErrorReports reports;
    Domains domains;
    constexpr int count = 500;
    for (int index = 0; index < count; ++index) {
        // Every domain but the last names its successor, so D0 reads {"Name": "D0", "Type":
        // "Character", "Domain": "D1"}. D499 has a length of 9 in place of a domain.
        const std::string next =
            index + 1 < count ? R"(, "Domain": "D)" + std::to_string(index + 1) + "\"" : "";
        domains.push_back(domain(R"({"Name": "D)" + std::to_string(index) + R"(", "Type": "Character")" +
                                 next + (index + 1 == count ? R"(, "Length": 9})" : "}")));
    }
    auto model = knowledgeBase(Attributes{}, domains);
    // Resolved from the far end first, so that every walk meets a resolved tail.
    for (int index = count; index-- > 0;) {
        // The index runs from 499 down to 0. The bound allows both outcomes, 9 where the walk
        // reaches D499 and 0 where it is cut, so the exact limit is left open.
        EXPECT_LE(domains[static_cast<std::size_t>(index)]->length(), 9u);
    }
    // D498 is one step from the value and must find it; D0 is 499 steps away and must not.
    EXPECT_EQ(domains[count - 2]->length(), 9u);
    EXPECT_EQ(domains[0]->length(), 0u);
    // Cutting a chain is reported, which sets it apart from a loop.
    EXPECT_FALSE(reports.messages().empty());
}

TEST(NQBasedOnChain, ABasedOnObjectIsMadeFromANameInAModel) {
    auto code = domain(R"({"Name": "Code", "Type": "VarChar", "Length": 8})");
    auto model = knowledgeBase(Attributes{}, Domains{code});
    // The class object acts as the factory, so the type of the result follows from the class
    // asked.
    const auto& classObject = NQAttributeInfo::classObject();

    // Each refusal returns null: an unknown name, a type of None, a type value of 5, an explicit
    // null model, and an omitted model while no current one is set.
    EXPECT_EQ(classObject.makeWithBasedOnName("X", "Unknown", NQBasedOnType::Domain, model), nullptr);
    EXPECT_EQ(classObject.makeWithBasedOnName("X", "Code", NQBasedOnType::None, model), nullptr);
    EXPECT_EQ(classObject.makeWithBasedOnName("X", "Code", static_cast<NQBasedOnType>(5), model), nullptr);
    EXPECT_EQ(classObject.makeWithBasedOnName("X", "Code", NQBasedOnType::Domain, nullptr), nullptr);
    EXPECT_EQ(classObject.makeWithBasedOnName("X", "Code", NQBasedOnType::Domain), nullptr);

    auto made = classObject.makeWithBasedOnName("ProductCode", "CODE", NQBasedOnType::Domain, model);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), "NQAttributeInfo");
    // The data type is copied from the domain, as the call itself does not give one.
    EXPECT_EQ(made->dataType(), NQDataType::VarChar);
    // The name keeps the caller's spelling, "CODE", even though the domain found is called "Code".
    EXPECT_EQ(made->basedOnName(), "CODE");
    EXPECT_EQ(made->basedOnType(), NQBasedOnType::Domain);
    EXPECT_EQ(made->basedOnInfo(), std::shared_ptr<NQEntityDataFieldInfo>(code));
    EXPECT_EQ(made->length(), 8u);
    EXPECT_EQ(made->parentModelObject(), std::shared_ptr<NQModelObject>(model));

    NQScopedCurrentModel current(NQModel::create(model));
    // The same call as the last refused one now succeeds, because an omitted model means the
    // current one.
    EXPECT_NE(classObject.makeWithBasedOnName("X", "Code", NQBasedOnType::Domain), nullptr);
}

TEST(NQBasedOnChain, ADomainsNameGivesItsSpecialDomainBeforeTheChain) {
    auto phone = domain(R"({"Name": "Phone", "Type": "Character"})");
    auto email = domain(R"({"Name": "Email", "Type": "Character", "Domain": "Phone"})");
    auto work = domain(R"({"Name": "WorkPhone", "Type": "Character", "Domain": "Phone"})");
    auto contact = attribute(R"({"Name": "Contact", "Type": "Character", "Domain": "Email"})");
    auto model = knowledgeBase(Attributes{contact}, Domains{phone, email, work});
    // Email is based on Phone, yet its own name decides first.
    EXPECT_EQ(email->specialDomain(), NQSpecialDomainType::Email);
    EXPECT_EQ(work->specialDomain(), NQSpecialDomainType::Phone);
    // Contact's name says nothing special, so the walk goes up and stops at Email without going on
    // to Phone.
    EXPECT_EQ(contact->entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::Email);
    EXPECT_EQ(contact->specialDomainIfAny(), NQSpecialDomainType::Email);
}

TEST(NQBasedOnChain, CachesAreSafeToFillFromManyThreads) {
    auto base = domain(R"({"Name": "Base", "Type": "Character", "Length": 20})");
    Attributes attributes;
    for (int index = 0; index < 50; ++index) {
        // The fields are collections, so each also has an item field info, a second value that is
        // made on demand and kept.
        attributes.push_back(attribute(R"({"Name": "A)" + std::to_string(index) +
                                       R"(", "Type": "Character", "Domain": "Base", "IsCollection": true})"));
    }
    auto model = knowledgeBase(attributes, Domains{base});
    std::vector<std::thread> readers;
    for (int thread = 0; thread < 8; ++thread) {
        // The test reads no length or item beforehand, so the eight threads compete for the first
        // access to the same 50 fields. A failed ASSERT here leaves only the lambda, not the test.
        readers.emplace_back([&] {
            for (const auto& field : attributes) {
                EXPECT_EQ(field->length(), 20u);
                ASSERT_NE(field->collectionItemFieldInfo(), nullptr);
                // The item has to reach the length of Base as well.
                EXPECT_EQ(field->collectionItemFieldInfo()->entityDataFieldInfoLength(), 20u);
            }
        });
    }
    // The threads hold the attributes by reference, so they must end before those go out of scope.
    for (auto& reader : readers) {
        reader.join();
    }
    for (const auto& field : attributes) {
        // Two calls must return the same object; building a new item per call would fail here.
        EXPECT_EQ(field->collectionItemFieldInfo(), field->collectionItemFieldInfo());
    }
}

} // namespace
