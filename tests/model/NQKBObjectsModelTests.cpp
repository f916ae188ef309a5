/*
 * Checks how a container of application objects is filled, searched and changed in memory.
 * Containers are created from a map of type identifiers to objects, after which the tests look at
 * the tables, at the parents given to the objects and at lookups by name, by object type and by
 * business component. Further tests replace and add work-with objects and watch the derived table
 * follow. Case folding is tested under a Turkish default locale too, where lower-casing by the
 * default rules would break the keys.
 */
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQKBObjectsModelTestSupport.h"
#include "model/NQModelTestSupport.h"
#include "support/NQScopedICUDefaultLocale.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nqtest::SampleKnowledgeBase;

// A work-with object built on a business component, as the panel reader makes them.
class WorkWithOnBusinessComponent : public NQQVObjectModel {
public:
    // The business component is optional so that one class can stand for both sorts of work-with
    // object: those found by business component and those that have none.
    WorkWithOnBusinessComponent(std::string name, std::optional<std::string> businessComponent)
        : NQQVObjectModel(std::move(name)), _businessComponent(std::move(businessComponent)) {}
    std::optional<std::string> businessComponent() const override { return _businessComponent; }

private:
    std::optional<std::string> _businessComponent;
};

TEST(NQKBObjectsModel, EmptyContainerAnswersNoneToEveryLookup) {
    auto container = NQKBObjectsModel::create();
    // Even a container created from nothing has resources, and it is their parent, so callers need
    // no null check for them.
    ASSERT_NE(container->resources(), nullptr);
    EXPECT_EQ(container->resources()->parentModelObject(), container);
    EXPECT_TRUE(container->attributeInfoByName().empty());
    EXPECT_TRUE(container->workWithsByName().empty());
    EXPECT_EQ(container->attributeInfoForName("Customer"), nullptr);
    EXPECT_EQ(container->themeForName("Carmine"), nullptr);
    // A missing name is a valid question with the answer null, just like an unknown name.
    EXPECT_EQ(container->workWithForName(std::nullopt), nullptr);
    EXPECT_EQ(container->styleKBObjectForName("Carmine"), nullptr);
    EXPECT_TRUE(container->styleKBObjects().empty());
    EXPECT_EQ(container->objectForName("Customer", NQObjectType::BusinessComponent), nullptr);
    EXPECT_TRUE(container->workWithsByBusinessComponentName().empty());
}

TEST(NQKBObjectsModel, TablesComeFromTheirIdentifiersAndMissingOnesAreEmpty) {
    SampleKnowledgeBase sample;
    auto byId = sample.objectModelsById();
    // Takes away the whole identifier, not just its objects, so the container has to cope with a
    // map that lacks an entry.
    byId.erase(std::string(NQObjectTypeIdentifierDomain));
    // An object of another kind under an identifier is not taken into that table.
    byId[std::string(NQObjectTypeIdentifierTheme)].emplace("unanimo", sample.designSystem);
    auto container = NQKBObjectsModel::create(byId, sample.resources);

    EXPECT_TRUE(container->domainInfoByName().empty());
    EXPECT_EQ(container->attributeInfoByName().size(), 1u);
    EXPECT_EQ(container->workWithsByName().size(), 2u);
    // The map holds two objects under the theme identifier, but the design system is skipped,
    // leaving only "carmine".
    EXPECT_EQ(container->themesByName().size(), 1u);
    EXPECT_EQ(container->resources(), sample.resources);
}

TEST(NQKBObjectsModel, EveryObjectAndTheResourcesGetTheContainerAsParent) {
    SampleKnowledgeBase sample;
    auto container = sample.make();
    std::vector<std::shared_ptr<NQModelObjectChildInternal>> children = {
        sample.attribute, sample.businessComponent,
        sample.dashboard, sample.designSystem,
        sample.domain,    sample.procedure,
        sample.sdt,       sample.theme,
        sample.workWith,  sample.panel,
        sample.resources,
    };
    for (const auto& child : children) {
        EXPECT_EQ(child->parentModelObject(), container);
    }
    // Until now the container had no model above it. Creating one is enough for the theme to find
    // it, with nothing set on the theme itself.
    auto model = NQModel::create(container);
    EXPECT_EQ(sample.theme->nqModel(), model);
}

TEST(NQKBObjectsModel, LookupsIgnoreCase) {
    SampleKnowledgeBase sample;
    auto container = sample.make();
    // The stored key is "customername", so all four spellings have to be folded to it, including
    // the one that is already in lower case.
    for (std::string_view name : {"customername", "CustomerName", "CUSTOMERNAME", "cUsToMeRnAmE"}) {
        EXPECT_EQ(container->attributeInfoForName(name), sample.attribute) << name;
    }
    EXPECT_EQ(container->businessComponentForName("CUSTOMER"), sample.businessComponent);
    EXPECT_EQ(container->dashboardForName("MainMenu"), sample.dashboard);
    EXPECT_EQ(container->designSystemsForName("UNANIMO"), sample.designSystem);
    EXPECT_EQ(container->domainInfoForName("eMail"), sample.domain);
    EXPECT_EQ(container->procedureForName("SendInvoice"), sample.procedure);
    EXPECT_EQ(container->sdtInfoForName("ADDRESS"), sample.sdt);
    EXPECT_EQ(container->themeForName("Carmine"), sample.theme);
    EXPECT_EQ(container->workWithForName("WORKWITHCUSTOMER"), sample.workWith);
    EXPECT_EQ(container->workWithForName("LOGIN"), sample.panel);
    // A name of another kind is not found.
    EXPECT_EQ(container->attributeInfoForName("Customer"), nullptr);
    // "Unanimo" exists, but as a design system; each lookup searches its own table only.
    EXPECT_EQ(container->themeForName("Unanimo"), nullptr);
}

TEST(NQKBObjectsModel, LookupsUseTheRootLocaleUnderATurkishDefaultLocale) {
    auto title = std::make_shared<NQAttributeInfo>("Title", NQDataType::Character, "Title", NQValue());
    auto invoice = std::make_shared<WorkWithOnBusinessComponent>("WorkWithInvoice", "Invoice");
    auto container = NQKBObjectsModel::create(
        {{std::string(NQObjectTypeIdentifierAttribute), {{"title", title}}},
         {std::string(NQObjectTypeIdentifierWorkWith), {{"workwithinvoice", invoice}}}});
    // Turkish rules lower-case "I" to a dotless "ı", so "TITLE" would become "tıtle" and miss the
    // key "title". The container is created before the switch, with keys already in lower case,
    // and every lookup below runs under the Turkish locale.
    NQScopedICUDefaultLocale turkish("tr_TR");

    EXPECT_EQ(container->attributeInfoForName("TITLE"), title);
    EXPECT_EQ(container->workWithForName("WORKWITHINVOICE"), invoice);
    EXPECT_EQ(container->workWithForBusinessComponent("INVOICE"), invoice);
    // Looks at the key itself. A lookup alone could succeed with a wrongly folded key, as long as
    // both sides were folded in the same wrong way.
    EXPECT_TRUE(container->workWithsByBusinessComponentName().contains("invoice"));

    auto items = std::make_shared<NQQVObjectModel>("ITEMS");
    // Here the container makes the key itself while the Turkish locale is in force: "ITEMS" must
    // be stored as "items" and not with a dotless "ı".
    container->setWorkWith(items);
    EXPECT_TRUE(container->workWithsByName().contains("items"));
    EXPECT_EQ(container->objectForName("Items", NQObjectType::WorkWith), items);
}

TEST(NQKBObjectsModel, ObjectForNameDispatchesOnTheObjectType) {
    SampleKnowledgeBase sample;
    auto container = sample.make();
    // WorkWith and Panel appear with both objects because the two types search one table. The rows
    // that expect null cover a name of another kind, types for which the container has no table,
    // and a number cast to the enum.
    const struct {
        NQObjectType type;
        std::string_view name;
        std::shared_ptr<NQObject> expected;
    } cases[] = {
        {NQObjectType::Dashboard, "MAINMENU", sample.dashboard},
        {NQObjectType::WorkWith, "WorkWithCustomer", sample.workWith},
        {NQObjectType::Panel, "WorkWithCustomer", sample.workWith},
        {NQObjectType::WorkWith, "Login", sample.panel},
        {NQObjectType::Panel, "Login", sample.panel},
        {NQObjectType::BusinessComponent, "Customer", sample.businessComponent},
        {NQObjectType::Attribute, "CustomerName", sample.attribute},
        {NQObjectType::Domain, "Email", sample.domain},
        {NQObjectType::Theme, "Carmine", sample.theme},
        {NQObjectType::StructuredDataType, "Address", sample.sdt},
        {NQObjectType::DesignSystem, "Unanimo", sample.designSystem},
        {NQObjectType::Attribute, "Customer", nullptr},
        {NQObjectType::Theme, "Unanimo", nullptr},
        {NQObjectType::None, "Customer", nullptr},
        {NQObjectType::ExternalObject, "Customer", nullptr},
        {static_cast<NQObjectType>(200), "Customer", nullptr},
    };
    for (const auto& testCase : cases) {
        // The type is printed as a number beside the name, so that a failure inside the loop can
        // be traced to its row.
        EXPECT_EQ(container->objectForName(testCase.name, testCase.type), testCase.expected)
            << static_cast<int>(testCase.type) << " " << testCase.name;
    }
    // Tested outside the table because a row's name is a plain string view, which cannot express a
    // missing name.
    EXPECT_EQ(container->objectForName(std::nullopt, NQObjectType::Dashboard), nullptr);
}

TEST(NQKBObjectsModel, StyleObjectsPreferTheDesignSystemOfAName) {
    auto designSystem = std::make_shared<NQDesignSystemObject>("Shared");
    auto sameNamedTheme = NQTheme::create("Shared");
    auto theme = NQTheme::create("Carmine");
    // The key "shared" is in two tables at once, which is allowed because each kind has a table of
    // its own.
    auto container = NQKBObjectsModel::create(
        {{std::string(NQObjectTypeIdentifierDesignSystem), {{"shared", designSystem}}},
         {std::string(NQObjectTypeIdentifierTheme), {{"shared", sameNamedTheme}, {"carmine", theme}}}});

    EXPECT_EQ(container->styleKBObjectForName("SHARED"), designSystem);
    EXPECT_EQ(container->styleKBObjectForName("carmine"), theme);
    auto all = container->styleKBObjects();
    // The theme hidden by the design system in the lookup by name is still listed, so two names
    // give three objects.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.front(), designSystem);
    // Only the design system's place at the front is fixed. The themes are searched for, so the
    // test does not depend on their order.
    EXPECT_NE(std::ranges::find(all, sameNamedTheme), all.end());
    EXPECT_NE(std::ranges::find(all, theme), all.end());
}

TEST(NQKBObjectsModel, WorkWithsByBusinessComponentFollowSetWorkWith) {
    auto customers = std::make_shared<WorkWithOnBusinessComponent>("WorkWithCustomer", "Customer");
    auto login = std::make_shared<WorkWithOnBusinessComponent>("Login", std::nullopt);
    auto container = NQKBObjectsModel::create(
        {{std::string(NQObjectTypeIdentifierWorkWith), {{"workwithcustomer", customers}, {"login", login}}}});

    auto table = container->workWithsByBusinessComponentName();
    // Two work-with objects but one entry: the login object has no business component and is left
    // out. The key is the lower-cased "customer", not the name as the object gives it.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("customer"), customers);
    EXPECT_EQ(container->workWithForBusinessComponent("CUSTOMER"), customers);
    EXPECT_EQ(container->workWithForBusinessComponent(std::nullopt), nullptr);

    // Replacing an object moves its business-component entry.
    auto customersOnClient = std::make_shared<WorkWithOnBusinessComponent>("workwithCUSTOMER", "Client");
    // The new name differs from the old one only in case, so both fold to "workwithcustomer" and
    // the old object is replaced rather than joined by a second one.
    container->setWorkWith(customersOnClient);
    EXPECT_EQ(customersOnClient->parentModelObject(), container);
    EXPECT_EQ(container->workWithForName("WorkWithCustomer"), customersOnClient);
    // The entry of the replaced object must go too, or the lookup would still return an object
    // that is no longer in the container.
    EXPECT_EQ(container->workWithForBusinessComponent("Customer"), nullptr);
    EXPECT_EQ(container->workWithForBusinessComponent("Client"), customersOnClient);

    // An object with a new name is found by its business component too.
    auto invoices = std::make_shared<WorkWithOnBusinessComponent>("WorkWithInvoice", "Invoice");
    container->setWorkWith(invoices);
    EXPECT_EQ(container->workWithForBusinessComponent("invoice"), invoices);
    // Two objects at the start, one replaced in its place and one added make three.
    EXPECT_EQ(container->workWithsByName().size(), 3u);

    // An object without a name has no place in a table keyed by name.
    auto nameless = std::make_shared<NQQVObjectModel>();
    container->setWorkWith(nameless);
    EXPECT_EQ(container->workWithsByName().size(), 3u);
    // The nameless object is turned away entirely: it is not stored, and it does not get the
    // container as its parent either.
    EXPECT_EQ(nameless->parentModelObject(), nullptr);
}

TEST(NQKBObjectsModel, CurrentModelIsTheApplicationModelOfTheCurrentModel) {
    {
        // Without a current model the answer is null. The inner block ends this scope before the
        // next one sets a model.
        NQScopedCurrentModel none(nullptr);
        EXPECT_EQ(NQKBObjectsModel::currentModel(), nullptr);
    }
    auto container = NQKBObjectsModel::create();
    NQScopedCurrentModel scoped(NQModel::create(container));
    // The very container the model was created with comes back, not a copy of it.
    EXPECT_EQ(NQKBObjectsModel::currentModel(), container);
}

} // namespace
