/*
 * Checks that a container of application objects survives being archived and read back, and that
 * an incomplete archive is refused. The round trips compare table sizes, object identity and weak
 * parents between the original container and the decoded one. A work-with class defined here
 * carries a business component, which shows that the lookup by business component works again
 * after decoding. The parameterized tests write the container's fields by hand, spoiling one field
 * at a time, and expect no container back. A last test writes every field properly, as the
 * counterpart to those refusals.
 */
#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "model/NQKBObjectsModelTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::roundTrip;
using nqtest::SampleKnowledgeBase;
using nqtest::TemporaryFolder;

// These have to match the keys the container reads. They drive both the handwritten archives and
// the list of test parameters, so a key the container requires but that is absent here would make
// the test with every field fail.
constexpr std::array<std::string_view, 9> tableKeys = {
    "attributeInfoByName.nq", "businessComponentsByName.nq", "dashboardsByName.nq", "designSystemsByName.nq",
    "domainInfoByName.nq",    "proceduresByName.nq",         "sdtInfoByName.nq",    "themesByName.nq",
    "workWithsByName.nq",
};
// Kept apart from the tables because it holds a single object, not a dictionary.
constexpr std::string_view resourcesKey = "resources.nq";

// A work-with object on a business component that archives it, as the panel
// subsystem's work-with model does.
class ArchivedWorkWith : public NQQVObjectModel {
public:
    NQ_OBJECT_CLASS(ArchivedWorkWith)

    ArchivedWorkWith() = default;
    ArchivedWorkWith(std::string name, std::string businessComponent)
        : NQQVObjectModel(std::move(name)), _businessComponent(std::move(businessComponent)) {}
    std::optional<std::string> businessComponent() const override { return _businessComponent; }

    // The base class writes its part first and initWithCoder reads in the same order. The
    // additional value has a key of its own, so neither part disturbs the other.
    void encodeWithCoder(NQKeyedArchiver& coder) const override {
        NQQVObjectModel::encodeWithCoder(coder);
        coder.encodeString(_businessComponent, "businessComponent.nq");
    }
    bool initWithCoder(NQKeyedUnarchiver& coder) override {
        // If the base part cannot be read, the whole object fails, and the business component is
        // not looked at.
        if (!NQQVObjectModel::initWithCoder(coder)) {
            return false;
        }
        _businessComponent = coder.decodeString("businessComponent.nq");
        return true;
    }

private:
    std::optional<std::string> _businessComponent;
};

TEST(NQKBObjectsModelArchiving, RoundTripThroughAnArchiveFile) {
    SampleKnowledgeBase sample;
    // The map is a fresh copy, so the two additions below stay within this test, while the
    // pointers in it are still the sample's own objects.
    auto byId = sample.objectModelsById();
    // One object shared by two tables, and one under two names of a table.
    byId[std::string(NQObjectTypeIdentifierDashboard)].emplace("login", sample.panel);
    byId[std::string(NQObjectTypeIdentifierTheme)].emplace("carminealias", sample.theme);
    auto container = NQKBObjectsModel::create(byId, sample.resources);
    // Gives the container a parent that stays alive while the archive is written. The null parent
    // found after decoding therefore comes from the archiving and not from an expired reference.
    auto model = NQModel::create(container);
    // A parent that this archive never writes in full.
    auto outsider = std::make_shared<NQNamedModelObjectChild>("Outsider");
    // Must come after the container is created, since creation makes the container the parent of
    // every object and would replace the outsider.
    sample.procedure->assignParentModelObject(outsider);

    TemporaryFolder folder;
    const auto path = folder.path() / "model.appm";
    auto written = NQKeyedArchiver::archiveRootObjectToFile(container, path);
    // The optional holds an error, so having a value means that writing failed.
    ASSERT_FALSE(written.has_value()) << written->description();
    ASSERT_TRUE(std::filesystem::is_regular_file(path));

    auto read = NQKeyedUnarchiver::unarchivedObjectOfClassFromFile<NQKBObjectsModel>(path);
    ASSERT_TRUE(read.has_value()) << read.error().description();
    std::shared_ptr<NQKBObjectsModel> decoded = *read;
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded, container);

    // The container's own parent, the model, is never archived.
    EXPECT_EQ(decoded->parentModelObject(), nullptr);

    EXPECT_EQ(decoded->attributeInfoByName().size(), 1u);
    EXPECT_EQ(decoded->businessComponentsByName().size(), 1u);
    // The sample has one dashboard and one theme. The panel added under "login" and the alias of
    // the theme bring each of these tables to two, while the two work-with objects are the
    // sample's own.
    EXPECT_EQ(decoded->dashboardsByName().size(), 2u);
    EXPECT_EQ(decoded->designSystemsByName().size(), 1u);
    EXPECT_EQ(decoded->domainInfoByName().size(), 1u);
    EXPECT_EQ(decoded->proceduresByName().size(), 1u);
    EXPECT_EQ(decoded->sdtInfoByName().size(), 1u);
    EXPECT_EQ(decoded->themesByName().size(), 2u);
    EXPECT_EQ(decoded->workWithsByName().size(), 2u);

    auto attribute = decoded->attributeInfoForName("CustomerName");
    ASSERT_NE(attribute, nullptr);
    // A different pointer with equal contents shows that the attribute was really decoded and not
    // handed back from memory.
    EXPECT_NE(attribute, sample.attribute);
    EXPECT_EQ(attribute->className(), "NQAttributeInfo");
    EXPECT_EQ(attribute->desc(), "Customer name");
    auto theme = decoded->themeForName("Carmine");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->darkThemeName(), "CarmineDark");
    ASSERT_NE(decoded->designSystemsForName("Unanimo"), nullptr);
    ASSERT_NE(decoded->workWithForName("WorkWithCustomer"), nullptr);

    // Shared objects stay shared.
    ASSERT_NE(decoded->workWithForName("Login"), nullptr);
    // Pointer equality is the point here: two equal copies, one for each table, would be wrong.
    EXPECT_EQ(decoded->dashboardForName("Login"), decoded->workWithForName("Login"));
    EXPECT_EQ(decoded->themeForName("CarmineAlias"), theme);

    // Every child's weak parent is the decoded container, except the one whose
    // parent the archive holds only as a conditional reference.
    std::vector<std::shared_ptr<NQModelObjectChildInternal>> children = {
        decoded->attributeInfoForName("customername"),
        decoded->businessComponentForName("customer"),
        decoded->dashboardForName("mainmenu"),
        decoded->designSystemsForName("unanimo"),
        decoded->domainInfoForName("email"),
        decoded->sdtInfoForName("address"),
        decoded->themeForName("carmine"),
        decoded->workWithForName("workwithcustomer"),
        decoded->workWithForName("login"),
        decoded->resources(),
    };
    for (const auto& child : children) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parentModelObject(), decoded);
    }
    auto procedure = decoded->procedureForName("SendInvoice");
    ASSERT_NE(procedure, nullptr);
    // Its parent was the outsider, which the archive does not hold, so the reference decodes to
    // null. The decoded container does not step in as a replacement parent.
    EXPECT_EQ(procedure->parentModelObject(), nullptr);

    // Once a model adopts the decoded container, its objects find that model.
    auto adopting = NQModel::create(decoded);
    // The theme has only the container as its parent, so the model is reached through the
    // container.
    EXPECT_EQ(theme->nqModel(), adopting);
}

TEST(NQKBObjectsModelArchiving, AChildWhoseParentIsNotArchivedDecodesWithoutParent) {
    auto parent = NQKBObjectsModel::create();
    auto child = std::make_shared<NQNamedModelObjectChild>("Customer");
    child->assignParentModelObject(parent);

    // The local variable keeps the parent alive during the round trip, so the missing parent
    // afterwards is due to the archive holding the child alone.
    auto decoded = roundTrip<NQNamedModelObjectChild>(child);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Customer");
    EXPECT_EQ(decoded->parentModelObject(), nullptr);
}

TEST(NQKBObjectsModelArchiving, DerivedBusinessComponentTableIsRebuiltAfterDecoding) {
    // The unarchiver has to know this class to create it again, so it is registered before the
    // round trip.
    NQCodingRegistry::shared().registerClass<ArchivedWorkWith>();
    auto invoices = std::make_shared<ArchivedWorkWith>("WorkWithInvoice", "Invoice");
    auto container = NQKBObjectsModel::create(
        {{std::string(NQObjectTypeIdentifierWorkWith), {{"workwithinvoice", invoices}}}});
    ASSERT_EQ(container->workWithForBusinessComponent("Invoice"), invoices);

    auto decoded = roundTrip<NQKBObjectsModel>(container);
    ASSERT_NE(decoded, nullptr);
    // No key of the container's archive stands for the table by business component, so this lookup
    // works only if the table is derived again from the decoded work-with objects. The upper case
    // shows that its keys are again compared without regard to case.
    auto decodedInvoices = decoded->workWithForBusinessComponent("INVOICE");
    ASSERT_NE(decodedInvoices, nullptr);
    EXPECT_EQ(decodedInvoices, decoded->workWithForName("WorkWithInvoice"));
    EXPECT_EQ(decodedInvoices->parentModelObject(), decoded);
}

// Writes the container's keys as the container does, leaving out one, or
// putting a value of another kind under it.
void encodeContainerKeys(NQKeyedArchiver& coder, std::string_view omitted, bool wrongKindInstead) {
    const NQKBObjectsModel::Table<NQObject> empty;
    // A named element is none of the kinds the tables or the resources take, so it serves as the
    // wrong value for every key.
    const NQKBObjectsModel::Table<NQObject> wrongKind = {
        {"customer", std::make_shared<NQNamedElement>("Customer")}};
    // Three kinds of archive come out of this: one key left out, one key with a wrong value, or,
    // when the omitted name matches no key, all fields written properly.
    for (std::string_view key : tableKeys) {
        if (key != omitted) {
            coder.encodeObjectDictionary(empty, key);
        } else if (wrongKindInstead) {
            coder.encodeObjectDictionary(wrongKind, key);
        }
    }
    if (resourcesKey != omitted) {
        coder.encodeObject(std::make_shared<NQResources>(), resourcesKey);
    } else if (wrongKindInstead) {
        coder.encodeObject(std::make_shared<NQNamedElement>("Resources"), resourcesKey);
    }
}

// The parameters are views of string constants that live as long as the program, so they stay
// valid after the list that delivered them is gone.
class NQKBObjectsModelArchiveKeys : public testing::TestWithParam<std::string_view> {};

TEST_P(NQKBObjectsModelArchiveKeys, AContainerWithoutOneFieldIsNoContainer) {
    const std::string_view key = GetParam();
    // The first archive lacks the field and the second has it with a value of the wrong kind. Both
    // must give null: a container is never returned with the field quietly left empty.
    EXPECT_EQ(
        decodeImpostor<NQKBObjectsModel>(
            "NQKBObjectsModel", [key](NQKeyedArchiver& coder) { encodeContainerKeys(coder, key, false); }),
        nullptr);
    EXPECT_EQ(
        decodeImpostor<NQKBObjectsModel>(
            "NQKBObjectsModel", [key](NQKeyedArchiver& coder) { encodeContainerKeys(coder, key, true); }),
        nullptr);
}

// Nine tables and the resources make ten cases, each of them run as a test of its own.
std::vector<std::string_view> allKeys() {
    std::vector<std::string_view> keys(tableKeys.begin(), tableKeys.end());
    keys.push_back(resourcesKey);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(EachField, NQKBObjectsModelArchiveKeys, testing::ValuesIn(allKeys()),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             // Names of parameterized tests may not contain a dot, so the key is
                             // cut there: "themesByName.nq" becomes "themesByName".
                             std::string name(info.param.substr(0, info.param.find('.')));
                             return name;
                         });

// Without this case, the refusals above could come from something else in the handwritten archive
// and still look right. Here empty tables are accepted, since only the presence and the kind of a
// field matter.
TEST(NQKBObjectsModelArchiving, AContainerWithEveryFieldDecodesEvenWhenEmpty) {
    auto decoded = decodeImpostor<NQKBObjectsModel>(
        "NQKBObjectsModel", [](NQKeyedArchiver& coder) { encodeContainerKeys(coder, "", false); });
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->themesByName().empty());
    ASSERT_NE(decoded->resources(), nullptr);
    // The resources were written without a parent, and decoding the container does not give them
    // one.
    EXPECT_EQ(decoded->resources()->parentModelObject(), nullptr);
}

} // namespace
