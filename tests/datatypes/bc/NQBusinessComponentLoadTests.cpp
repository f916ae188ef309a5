// Business components and structured data types read by a load of the
// loading fixture's application, served by a loopback server with the
// documents of tests/fixtures/sdt; the loaded objects after a trip through
// the model cache's archive; and the faults of ".bc" and "sdts" documents.

#include "datatypes/NQDataTypesTestSupport.h"
#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRelation.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeBCLevelInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQScopedLibraryState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The path starts at NQ_SOURCE_DIR and not at the working directory, so the tests find their
// documents wherever they are run from. SetUp copies this folder, and the test of a cancelled
// reader serves one document straight from it.
std::filesystem::path sdtFixtureFolder() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "sdt";
}

// A test changes documents with setDocument first and calls load() afterwards, which serves the
// folder from a new server and runs a new operation on it. SetUp runs before each test, so a
// changed document never reaches the next one.
class NQBusinessComponentLoadTest : public NQLoadTest {
protected:
    // Both sets of documents go into the one nqmetadata folder, since the server has a single root
    // and the operation a single metadata base. The base class must be set up first.
    void SetUp() override {
        NQLoadTest::SetUp();
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
        NQCopyFixtureDocuments(sdtFixtureFolder(), folder.path() / "nqmetadata");
    }

    // Without contents the document is removed, and removing one that is not there is no error.
    // Contents are written as they stand and need not be JSON, which the tests of unparsable
    // documents rely on.
    void setDocument(const std::string& name, std::optional<std::string> contents) {
        if (contents) {
            folder.write(std::filesystem::path("nqmetadata") / name, *contents);
        } else {
            std::filesystem::remove(folder.path() / "nqmetadata" / name);
        }
    }

    // The order matters: the application is built from the server's base URL, and the operation
    // from the context. The fixture keeps the context as well, because load() takes the finished
    // model from there. Tests that need a route on the server, or single steps of the load, call
    // this themselves instead of load().
    void makeOperation() {
        server = std::make_unique<NQTestHTTPServer>(folder.path());
        context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        operation = std::make_shared<NQTestLoadOperation>(context);
    }
    // Needs makeOperation() to have run, as the address comes from the live server. The closing
    // slash makes nqmetadata a folder under the usual rules for relative URLs; without it, a
    // document's name would replace that last segment.
    NQMetadataBase base() const { return *NQURL::URLWithString(server->baseURL() + "nqmetadata/"); }

    // The operation hands back only an error, which is kept in result; the model comes from the
    // context and is null after a fault. Each call replaces the server, so request counts start
    // again at zero and a test may load several times.
    std::shared_ptr<NQApplicationModel> load() {
        makeOperation();
        result = operation->loadModelsFromMetadataBaseUrl(base(), 7);
        return context->applicationModel();
    }

    // Can be called when there is no error, so that assertions can use it as their message
    // whatever the outcome.
    std::string errorText() const {
        return result ? result->localizedDescription() : std::string("(no error)");
    }

    // Members are destroyed in reverse order, so the operation and the context go first, then the
    // server, and the folder it serves from goes last. Keep the folder declared above the server.
    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQModelLoadOperationContext> context;
    std::shared_ptr<NQTestLoadOperation> operation;
    // Empty after a load that reported no error, and also before the first load.
    std::optional<NQError> result;
};

// Every level must have a name, since the result of name() is dereferenced. The order of the
// levels is kept, so comparing the whole list also checks order and finds surplus levels.
std::vector<std::string> levelNames(const NQBusinessComponentLevel::Levels& levels) {
    std::vector<std::string> names;
    for (const auto& level : levels) {
        names.push_back(*level->name());
    }
    return names;
}

// Takes a level of any kind, root or child, and keeps the order of its attributes. Comparing the
// whole list therefore also proves that an attribute which should be left out really is.
std::vector<std::string> attributeNames(const NQBusinessComponentLevel& level) {
    std::vector<std::string> names;
    for (const auto& attribute : level.attributes()) {
        names.push_back(attribute->name());
    }
    return names;
}

// What the loaded (or decoded) model must answer about its business
// components and structured data types; the model is made current.
void expectTheFixturesBusinessComponents(const std::shared_ptr<NQApplicationModel>& model) {
    // A failed ASSERT leaves only this function and not the test that called it, so the caller
    // carries on with its next statement. The check has to come before the model is used to create
    // the current one.
    ASSERT_NE(model, nullptr);
    // A named local lasts until the function returns, so all checks below run under it. The
    // decoded model gets one of its own in the second call.
    NQScopedCurrentModel current(NQModel::create(model));
    ASSERT_EQ(model->businessComponentsByName().size(), 2u);

    // Customer: one level; the reference to itself and the attribute only the server holds are left out.
    auto customer = model->businessComponentForName("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    // The component was asked for as "CUSTOMER" and answers "Customer": lookups ignore case, while
    // the object keeps its own spelling. Many lookups below use another case on purpose.
    EXPECT_EQ(customer->name(), "Customer");
    EXPECT_EQ(customer->connectivitySupport(), NQConnectivitySupportType::Offline);
    // Compares pointers, not contents. After the archive this holds only if the component leads
    // back to the decoded model itself and not to a copy of it.
    EXPECT_EQ(customer->parentModelObject(), std::shared_ptr<NQModelObject>(model));
    auto customerRoot = customer->rootLevel();
    EXPECT_EQ(customerRoot->levelName(), "Customer");
    EXPECT_EQ(customerRoot->desc(), "Customers");
    EXPECT_EQ(attributeNames(*customerRoot),
              (std::vector<std::string>{"CustomerId", "CustomerName", "CustomerLastInvoiceId"}));
    // The description attribute must be the very object in the attribute list, here the second
    // one, CustomerName. An equal but separate object would fail.
    EXPECT_EQ(customerRoot->descriptionAttribute(), customerRoot->attributes()[1]);
    EXPECT_TRUE(customerRoot->attributes()[0]->isKey());
    EXPECT_TRUE(customerRoot->attributes()[1]->allowsNulls());
    EXPECT_FALSE(customerRoot->attributes()[1]->isReadOnly());
    EXPECT_TRUE(customerRoot->attributes()[2]->isReadOnly());
    // The component's attribute refers to the entry in the model's own table of attributes, so
    // this sharing must also survive archiving.
    EXPECT_EQ(customerRoot->attributes()[0]->entityDataFieldAttributeInfo(),
              model->attributeInfoForName("customerid"));
    // An ASSERT, because the next line indexes the list, and indexing an empty vector is
    // undefined.
    ASSERT_EQ(customer->allRelations().size(), 1u);
    auto lastInvoice = customer->allRelations()[0];
    EXPECT_EQ(lastInvoice->name(), "LastInvoice");
    EXPECT_EQ(lastInvoice->businessComponentLevel(), std::shared_ptr<NQBusinessComponentLevel>(customerRoot));
    EXPECT_EQ(lastInvoice->foreingKeyAttributesNames(), (std::vector<std::string>{"CustomerLastInvoiceId"}));
    EXPECT_EQ(model->attributeInfoForName("CustomerLastInvoiceId")->superType(), "InvoiceId");

    // Invoice: child levels in document order, the relations on their levels.
    auto invoice = model->businessComponentForName("invoice");
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(invoice->connectivitySupport(), NQConnectivitySupportType::Online);
    EXPECT_EQ(levelNames(invoice->allLevels()),
              (std::vector<std::string>{"Invoice", "Payment", "Line", "LineNote"}));
    auto invoiceRoot = invoice->rootLevel();
    EXPECT_EQ(
        attributeNames(*invoiceRoot),
        (std::vector<std::string>{"InvoiceId", "InvoiceDate", "CustomerId", "CustomerName", "InvoiceTotal"}));
    EXPECT_EQ(invoiceRoot->descriptionAttribute(), nullptr);
    // InvoiceTotal answers with its own name, whereas CustomerLastInvoiceId above answers with
    // another attribute, InvoiceId.
    EXPECT_EQ(model->attributeInfoForName("InvoiceTotal")->superType(), "InvoiceTotal");
    // Levels can be found by level name, as here, or by name, as with LineNote and Payment below.
    // Case is ignored in both lookups.
    auto line = invoice->levelForLevelName("line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parentLevel(), std::shared_ptr<NQBusinessComponentLevel>(invoiceRoot));
    EXPECT_EQ(line->descriptionAttribute()->name(), "LineProduct");
    EXPECT_EQ(line->primaryKey().size(), 1u);
    auto note = invoice->levelForName("linenote");
    ASSERT_NE(note, nullptr);
    // LineNote hangs below Line and not below the root, so this checks a second step of nesting.
    // Its businessComponent() still answers with the whole component.
    EXPECT_EQ(note->parentLevel(), line);
    EXPECT_EQ(note->businessComponent(), invoice);
    EXPECT_EQ(attributeNames(*note), (std::vector<std::string>{"NoteText"}));

    // The relations point at each other.
    ASSERT_EQ(invoiceRoot->levelRelations().size(), 1u);
    auto toCustomer = invoiceRoot->levelRelations()[0];
    EXPECT_EQ(toCustomer->foreingKeyAttributesNames(), (std::vector<std::string>{"CustomerId"}));
    EXPECT_EQ(toCustomer->inferredAttributesNames(), (std::vector<std::string>{"CustomerName"}));
    // A relation gives the other component by name and the model resolves it. Customer and Invoice
    // refer to each other, so neither could be complete before the other if a relation needed the
    // finished object.
    EXPECT_EQ(model->businessComponentForName(toCustomer->relatedBusinessComponentName()), customer);
    EXPECT_EQ(model->businessComponentForName(lastInvoice->relatedBusinessComponentName()), invoice);
    // CustomerName is the description attribute of Customer and is among the attributes this
    // relation infers, so it is the answer. Invoice has no description attribute, as checked
    // above, so the relation that leads to it has none to give.
    EXPECT_EQ(toCustomer->inferredDescriptionAttributeName(), "CustomerName");
    EXPECT_EQ(lastInvoice->inferredDescriptionAttributeName(), std::nullopt);
    auto payment = invoice->levelForName("Payment");
    ASSERT_EQ(payment->levelRelations().size(), 1u);
    EXPECT_EQ(payment->levelRelations()[0]->foreignKeyAndInferredAttributeNames(),
              (std::vector<std::string>{"CustomerId", "PaymentId"}));
    EXPECT_EQ(payment->levelRelations()[0]->businessComponent(), invoice);

    // Structured data types: those of "sdts" that build, with the one named
    // like a business component replaced by the business component's.
    EXPECT_EQ(model->sdtInfoByName().size(), 5u);
    EXPECT_EQ(model->sdtInfoForName("Weird"), nullptr);
    auto invoiceType = model->sdtInfoForName("Invoice");
    ASSERT_NE(invoiceType, nullptr);
    // The cast shows which of the two types named Invoice is in the model: a root level made from
    // a business component is an NQStructureDataTypeBCLevelInfo and leads to that component's
    // level.
    auto invoiceTypeRoot =
        std::dynamic_pointer_cast<NQStructureDataTypeBCLevelInfo>(invoiceType->rootLevel());
    ASSERT_NE(invoiceTypeRoot, nullptr);
    EXPECT_EQ(invoiceTypeRoot->bcLevel(), std::shared_ptr<NQBusinessComponentLevel>(invoiceRoot));
    // The root level of the business component has no attribute called number, so an answer here
    // could only come from the type that was replaced. The two are not merged.
    EXPECT_EQ(invoiceType->itemInfoForFieldSpecifier("number"), nullptr);
    EXPECT_NE(model->sdtInfoForName("customer"), nullptr);
    // A dotted name starts with the type and goes down its levels. Asking for "Invoice.Line" gives
    // a description that answers with that same name, and "Invoice.Line.Note" goes one level
    // further.
    auto lineElement = NQStructureDataTypeInfo::sdtFieldInfoForName("Invoice.Line", model);
    ASSERT_NE(lineElement, nullptr);
    EXPECT_EQ(lineElement->entityDataSDTFieldInfoSDTTypeName(), "Invoice.Line");
    EXPECT_EQ(NQStructureDataTypeInfo::sdtFieldInfoForName("Invoice.Line.Note", model)
                  ->entityDataSDTFieldInfoSDTTypeName(),
              "Invoice.Line.Note");

    // Items typed by a structured data type or by a business component lead into them.
    auto order = model->sdtInfoForName("order");
    ASSERT_NE(order, nullptr);
    // The path goes from the item invoice of Order into the business component's type, on to its
    // level Line, and ends at LineProduct. The index (2) picks an element but needs no data,
    // because all elements share one type. What comes back is the model's own attribute object,
    // whose length is 20.
    auto product =
        NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(order, "invoice.line(2).lineproduct");
    EXPECT_EQ(product, std::shared_ptr<NQEntityDataFieldInfo>(model->attributeInfoForName("LineProduct")));
    EXPECT_EQ(product->entityDataFieldInfoLength(), 20u);
    auto buyer = order->itemInfoForFieldSpecifier("Buyer");
    EXPECT_EQ(buyer->basedOnType(), NQBasedOnType::BusinessComponent);
    // The item leads to the structured data type made from the component Customer, not to the
    // component itself. That is why the next path, "buyer.customername", can go on into its
    // attributes.
    EXPECT_EQ(buyer->basedOnInfo(),
              std::shared_ptr<NQEntityDataFieldInfo>(model->sdtInfoForName("Customer")));
    EXPECT_EQ(order->itemInfoForFieldSpecifier("buyer.customername")->entityDataFieldInfo(),
              std::shared_ptr<NQEntityDataFieldInfo>(model->attributeInfoForName("CustomerName")));
    EXPECT_TRUE(order->itemInfoForFieldSpecifier("tags")->jsonCollectionSerializeAsSequence());
    // The level is called lines, but the type of one of its elements is named "Order.Line", after
    // the item and not after the collection.
    EXPECT_EQ(order->rootLevel()
                  ->levelForName("lines")
                  ->collectionItemSDTFieldInfo()
                  ->entityDataSDTFieldInfoSDTTypeName(),
              "Order.Line");

    auto customers = model->sdtInfoForName("Customers");
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->rootLevel()->jsonName(), "customers");
    // Here the type as a whole is a collection, so its root level already has an element type,
    // Customers.Customer.
    EXPECT_EQ(customers->entityDataFieldInfoCollectionItemSDTFieldInfo()->entityDataSDTFieldInfoSDTTypeName(),
              "Customers.Customer");
    // Because the type itself is a collection, the path may begin with an index and no name before
    // it. In the next line currentitem takes the place of the index.
    EXPECT_EQ(customers->itemInfoForFieldSpecifier("(1).address.geo.lat")->decimals(), 6u);
    EXPECT_EQ(customers->itemInfoForFieldSpecifier("currentitem.phones(0).number")->length(), 20u);
    auto address = model->sdtInfoForName("Address");
    EXPECT_EQ(address->desc(), "An address");
    EXPECT_EQ(address->itemInfoForFieldSpecifier("street")->jsonName(), "street");
    EXPECT_FALSE(address->itemInfoForFieldSpecifier("city")->jsonSerializeWhenEmpty());
}

TEST_F(NQBusinessComponentLoadTest, BusinessComponentsAndStructuredDataTypesLoadAndSurviveTheCache) {
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    // Each component is fetched once, although Customer refers to Invoice and Invoice to Customer.
    // Following references with further requests would raise these counts.
    EXPECT_EQ(server->requestCount("/nqmetadata/customer.bc.json"), 1u);
    EXPECT_EQ(server->requestCount("/nqmetadata/invoice.bc.json"), 1u);
    expectTheFixturesBusinessComponents(model);

    auto archive = NQKeyedArchiver::archivedDataWithRootObject(model);
    ASSERT_TRUE(archive.has_value()) << archive.error().description();
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(*archive);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    // The same checks run on the decoded objects. Since many of them compare pointers, the archive
    // has to restore shared objects as shared and keep the links back to parents.
    expectTheFixturesBusinessComponents(*decoded);
}

TEST_F(NQBusinessComponentLoadTest,
       TheApplicationDocumentsPartOfStructuredDataTypesIsReadInsteadOfTheDocument) {
    // This text replaces the whole application document, so its patterns have to be given again.
    // "SDTs" holds a single object here and not a list, and it still gives one type, Point.
    setDocument("main.nqapp.json", R"({"app": [
        {"SDTs": {"Name": "Point", "Items": [{"Name": "X", "Type": "Numeric"}]}},
        {"BusinessComponentList": []},
        {"Patterns": [{"Name": "Main"}, {"Name": "Detail", "Type": "d82625fd-5892-40b0-99c9-5c8559c197fc"}]}]})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    // The document still lies in the folder, so only the request count can show that it was not
    // read. The same goes for customer.bc.json in the next line, which the empty component list
    // leaves alone.
    EXPECT_EQ(server->requestCount("/nqmetadata/sdts.json"), 0u);
    EXPECT_EQ(server->requestCount("/nqmetadata/customer.bc.json"), 0u);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->businessComponentsByName().empty());
    ASSERT_EQ(model->sdtInfoByName().size(), 1u);
    EXPECT_NE(model->sdtInfoForName("point")->itemInfoForFieldSpecifier("x"), nullptr);
}

TEST_F(NQBusinessComponentLoadTest, WithoutASdtsDocumentOnlyTheBusinessComponentsAreStructuredDataTypes) {
    // The first turn removes the document and the second writes one whose root is a list and not
    // an object. Neither is a fault, unlike an object that lacks "SDTs", which is among the
    // malformed cases below.
    for (std::optional<std::string> document :
         {std::optional<std::string>(), std::optional<std::string>("[1]")}) {
        setDocument("sdts.json", document);
        auto model = load();
        ASSERT_FALSE(result) << errorText();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->sdtInfoByName().size(), 2u);
        EXPECT_NE(model->sdtInfoForName("Customer"), nullptr);
        EXPECT_NE(model->sdtInfoForName("Invoice"), nullptr);
    }
}

TEST_F(NQBusinessComponentLoadTest, AReferenceToItselfIsIgnoredEvenWhenItIsInvalid) {
    // A foreign key of 3 would be a fault in a reference to another component, and this one has no
    // name or level name either. The load succeeds because a reference to the component itself is
    // dropped before the rest of it is read.
    setDocument("customer.bc.json", R"({"NqObject": {
        "Relations": {"ManyToOne": {"references": [{"BusinessComponent": "Customer", "ForeignKey": 3}]}},
        "Structure": {"Levels": [{"Name": "Customer", "Description": "", "LevelName": "Customer",
                                  "Attributes": [{"Name": "CustomerId"}]}]}}})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_TRUE(model->businessComponentForName("Customer")->allRelations().empty());
}

TEST_F(NQBusinessComponentLoadTest, ARelationOfNoLevelIsReadButBelongsToNone) {
    // No level has the level name "Elsewhere". The relation is valid otherwise, so the load goes
    // through, but allRelations() shows only relations that found a level. A level whose parent is
    // missing does fail the load.
    setDocument("customer.bc.json", R"({"NqObject": {
        "Relations": {"ManyToOne": {"references": [{"BusinessComponent": "Invoice", "Name": "Lost",
            "LevelName": "Elsewhere", "ForeignKey": {"KeyAttributes": [{"Name": "CustomerLastInvoiceId"}]}}]}},
        "Structure": {"Levels": [{"Name": "Customer", "Description": "", "LevelName": "Customer",
                                  "Attributes": [{"Name": "CustomerId"}]}]}}})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_TRUE(model->businessComponentForName("Customer")->allRelations().empty());
}

TEST_F(NQBusinessComponentLoadTest, RelationsOfALevelAreSortedByTheirForeignKeys) {
    // The document gives the relations as AC, AB, C, B, which differs from the expected order, so
    // a load that did not sort would be noticed.
    setDocument("customer.bc.json", R"({"NqObject": {
        "Relations": {"ManyToOne": {"references": [
            {"BusinessComponent": "Invoice", "Name": "AC", "LevelName": "Customer",
             "ForeignKey": {"KeyAttributes": [{"Name": "A"}, {"Name": "C"}]}},
            {"BusinessComponent": "Invoice", "Name": "AB", "LevelName": "Customer",
             "ForeignKey": {"KeyAttributes": [{"Name": "B"}, {"Name": "A"}]}},
            {"BusinessComponent": "Invoice", "Name": "C", "LevelName": "Customer",
             "ForeignKey": {"KeyAttributes": [{"Name": "C"}, {"Name": "Hidden_NQI"}]}},
            {"BusinessComponent": "Invoice", "Name": "B", "LevelName": "Customer",
             "ForeignKey": {"KeyAttributes": [{"Name": "B"}]}}]}},
        "Structure": {"Levels": [{"Name": "Customer", "Description": "", "LevelName": "Customer",
                                  "Attributes": [{"Name": "CustomerId"}]}]}}})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    std::vector<std::string> names;
    for (const auto& relation : model->businessComponentForName("Customer")->allRelations()) {
        names.push_back(*relation->name());
    }
    // This is the order given by comparing key names from the greatest down, with the shorter list
    // first when one begins the other: B, then B A, then C, then C A. The number of keys does not
    // decide, since AB comes before C. Hidden_NQI must not count: by the same rule, C with that
    // key would come after AC.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "AB", "C", "AC"}));
}

// ---- Faults ----

struct MalformedCase {
    // Becomes part of the test's name, so it must be unique within its suite and made of letters,
    // digits and underscores only, as GoogleTest requires.
    std::string name;
    // The file in nqmetadata that is replaced; the other documents stay valid, so the error can
    // only come from this one.
    std::string document;
    std::string contents;
    // Compared with the whole error text, so a change of wording in a reader needs a change here
    // too.
    std::string text;
};

// GoogleTest finds this through the namespace of MalformedCase, so the two must stay together.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const MalformedCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQBusinessComponentMalformedTest : public NQBusinessComponentLoadTest,
                                         public testing::WithParamInterface<MalformedCase> {};

// One body serves the four suites below. The result is asserted before it is dereferenced, and the
// fault has to be a model error as well as have the right text.
TEST_P(NQBusinessComponentMalformedTest, FailsTheLoadWithTheReadersText) {
    setDocument(GetParam().document, GetParam().contents);
    EXPECT_EQ(load(), nullptr);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isModelError());
    EXPECT_EQ(errorText(), GetParam().text);
}

// A business component document with these levels (and no relations).
std::string withLevels(const std::string& levels) {
    // The argument is the complete value of "Levels", brackets included, so a case can also pass
    // something that is no list.
    return R"({"NqObject": {"Structure": {"Levels": )" + levels + "}}}";
}

// A business component document with this reference, and a root level of level name "Invoice".
std::string withReference(const std::string& reference) {
    // The argument goes inside the brackets of the list, so it is a single element and may be
    // something other than an object, such as 1. The level is valid, which leaves the reference as
    // the only fault.
    return R"({"NqObject": {"Relations": {"ManyToOne": {"references": [)" + reference +
           R"(]}}, "Structure": {"Levels": [{"Name": "Invoice", "Description": "", "LevelName": "Invoice",
               "Attributes": []}]}}})";
}

// The name serves as both Name and LevelName, and an empty parent makes the level a root. Names
// are put in without escaping, so they must not contain quotes or backslashes.
std::string level(const std::string& name, const std::string& parent) {
    return R"({"Name": ")" + name + R"(", "Description": "", "LevelName": ")" + name +
           R"(", "ParentLevel": ")" + parent + R"(", "Attributes": []})";
}

// A chain of levels, each the parent of the next.
std::string chainOfLevels(int count) {
    // For a count of 3 this gives L0 without a parent, L1 below L0 and L2 below L1. L0 is there
    // even for a count below one.
    std::string levels = "[" + level("L0", "");
    for (int index = 1; index < count; ++index) {
        levels += ", " + level("L" + std::to_string(index), "L" + std::to_string(index - 1));
    }
    return levels + "]";
}

// Several different faults share this text. As a string_view it can be a constant, but it has to
// be turned into a std::string wherever it is joined to or stored in one.
constexpr std::string_view invalidRelations = "Business Component Relation metadata is invalid for 'Invoice'";
// Only the member, without a comma or closing brace, so that a case can add a valid key to a
// reference whose fault lies elsewhere.
constexpr std::string_view validKey = R"("ForeignKey": {"KeyAttributes": [{"Name": "CustomerId"}]})";

// A missing "Structure" and an empty list of levels give the same error, that there is no root
// level. A "Structure" or "Levels" of the wrong type has an error of its own. The function at the
// end of each suite replaces GoogleTest's numbering with the names of the cases.
INSTANTIATE_TEST_SUITE_P(
    Documents, NQBusinessComponentMalformedTest,
    testing::Values(MalformedCase{"NoObject", "invoice.bc.json", "[]",
                                  "Expected metadata for Invoice Business Component to be a JSON object"},
                    MalformedCase{"NoNqObject", "invoice.bc.json", R"({"Structure": {}})",
                                  "Business Component metadata must have a valid 'NqObject'"},
                    MalformedCase{"NoStructure", "invoice.bc.json", R"({"NqObject": {}})",
                                  "Root level not found for Business Component Level."},
                    MalformedCase{"NoLevels", "invoice.bc.json", withLevels("[]"),
                                  "Root level not found for Business Component Level."},
                    MalformedCase{"StructureNoObject", "invoice.bc.json",
                                  R"({"NqObject": {"Structure": [1]}})",
                                  "Business Component metadata must have a valid 'Structure'"},
                    MalformedCase{"LevelsNoList", "invoice.bc.json", withLevels(level("Invoice", "")),
                                  "Business Component metadata must have a valid 'Levels'"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// InternalName goes before Name: Ghost is reported although InvoiceId exists. A name of 5 is
// looked up as the text "5". When two levels are called A, the second cannot be found. A below B
// and B below A leaves no root, while a loop beside the root R is a different error, because A, B
// and C never lead up to R. The chain of 70 levels is well formed and fails for its depth alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, NQBusinessComponentMalformedTest,
    testing::Values(
        MalformedCase{"LevelNoObject", "invoice.bc.json", withLevels("[1]"),
                      "Expected Business Component Level's metadata to be a JSON object."},
        MalformedCase{"LevelWithoutName", "invoice.bc.json",
                      withLevels(R"([{"Description": "", "LevelName": "I", "Attributes": []}])"),
                      "Expected Business Component Level's metadata to have a valid Name."},
        MalformedCase{"LevelWithoutDescription", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "LevelName": "I", "Attributes": []}])"),
                      "Expected Business Component Level's metadata to have a valid Description."},
        MalformedCase{"LevelWithoutLevelName", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "Attributes": []}])"),
                      "Expected Business Component Level's metadata to have a valid LevelName."},
        MalformedCase{"ParentLevelNoString", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I", "ParentLevel": 1,
                                      "Attributes": []}])"),
                      "Expected Business Component Level's metadata to have a valid ParentLevel."},
        MalformedCase{"LevelWithoutAttributes", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I"}])"),
                      "Expected Business Component Level's metadata to have a list of Attributes."},
        MalformedCase{
            "AttributeNoObject", "invoice.bc.json",
            withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I", "Attributes": [3]}])"),
            "Expected Business Component's metadata to be a JSON object."},
        MalformedCase{"UnknownAttribute", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I",
                                      "Attributes": [{"Name": "Ghost"}]}])"),
                      "The attribute Ghost definition was not found"},
        MalformedCase{"UnknownInternalName", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I",
                                      "Attributes": [{"InternalName": "Ghost", "Name": "InvoiceId"}]}])"),
                      "The attribute Ghost definition was not found"},
        MalformedCase{"AttributeNameNoString", "invoice.bc.json",
                      withLevels(R"([{"Name": "I", "Description": "", "LevelName": "I",
                                      "Attributes": [{"Name": 5}]}])"),
                      "The attribute 5 definition was not found"},
        MalformedCase{"TwoRoots", "invoice.bc.json",
                      withLevels("[" + level("A", "") + ", " + level("B", "") + "]"),
                      "More that one root level detected."},
        MalformedCase{"OneNameTwice", "invoice.bc.json",
                      withLevels("[" + level("A", "") + ", " + level("A", "A") + "]"),
                      "Could not find Business Component Level with name 'A'"},
        MalformedCase{"NoRoot", "invoice.bc.json",
                      withLevels("[" + level("A", "B") + ", " + level("B", "A") + "]"),
                      "Root level not found for Business Component Level."},
        MalformedCase{"ParentMissing", "invoice.bc.json",
                      withLevels("[" + level("A", "") + ", " + level("B", "Nope") + "]"),
                      "Parent level not found for Business Component Level."},
        MalformedCase{"ParentsInALoop", "invoice.bc.json",
                      withLevels("[" + level("R", "") + ", " + level("A", "B") + ", " + level("B", "C") +
                                 ", " + level("C", "A") + "]"),
                      "Level name could not be read for Business Component Level."},
        MalformedCase{"ItsOwnParent", "invoice.bc.json",
                      withLevels("[" + level("R", "") + ", " + level("A", "A") + "]"),
                      "Level name could not be read for Business Component Level."},
        MalformedCase{"NestedTooDeeply", "invoice.bc.json", withLevels(chainOfLevels(70)),
                      "Business Component levels are nested too deeply."}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Two cases have no "Structure" at all and still report the relations, so these are checked before
// the levels. Within a reference the name comes before the component: with both wrong, the error
// is about 'Name', and with a valid name the general text appears. An empty key list is as invalid
// as a missing key, whereas inferred attributes may be left out, as the sorting test shows, but
// not be malformed.
INSTANTIATE_TEST_SUITE_P(
    Relations, NQBusinessComponentMalformedTest,
    testing::Values(
        MalformedCase{
            "RelationsNoObject", "invoice.bc.json",
            R"({"NqObject": {"Relations": [], "Structure": {"Levels": [{"Name": "I", "Description": "",
                          "LevelName": "I", "Attributes": []}]}}})",
            std::string(invalidRelations)},
        MalformedCase{"ManyToOneNoObject", "invoice.bc.json",
                      R"({"NqObject": {"Relations": {"ManyToOne": []}}})", std::string(invalidRelations)},
        MalformedCase{"NoReferences", "invoice.bc.json", R"({"NqObject": {"Relations": {"ManyToOne": {}}}})",
                      std::string(invalidRelations)},
        MalformedCase{"ReferenceNoObject", "invoice.bc.json", withReference("1"),
                      std::string(invalidRelations)},
        MalformedCase{"BusinessComponentNoStringAndNoName", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": 3})"),
                      "Business Component Relation must have a valid 'Name'"},
        MalformedCase{"BusinessComponentNoString", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": 3, "Name": "R", "LevelName": "Invoice", )" +
                                    std::string(validKey) + "}"),
                      std::string(invalidRelations)},
        MalformedCase{
            "NoForeignKey", "invoice.bc.json",
            withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice"})"),
            "Business Component Relation must have a valid 'ForeignKey'"},
        MalformedCase{"EmptyKey", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                                        "ForeignKey": {"KeyAttributes": []}})"),
                      "Business Component Relation must have a valid 'KeyAttributes'"},
        MalformedCase{"KeyAttributeNoObject", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                                        "ForeignKey": {"KeyAttributes": ["CustomerId"]}})"),
                      "Business Component Relation must have valid foreing key attribute information"},
        MalformedCase{"KeyAttributeWithoutName", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                                        "ForeignKey": {"KeyAttributes": [{"Name": 1}]}})"),
                      "Business Component Relation must have valid foreing key attribute name"},
        MalformedCase{
            "NoLevelName", "invoice.bc.json",
            withReference(R"({"BusinessComponent": "Customer", "Name": "R", )" + std::string(validKey) + "}"),
            "Business Component Relation must have a valid 'LevelName'"},
        MalformedCase{"InferredAttributesNoObject", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                                        "InferredAttributes": [], )" +
                                    std::string(validKey) + "}"),
                      "Business Component Relation must have a valid inferred attributes information"},
        MalformedCase{"InferredAttributeWithoutName", "invoice.bc.json",
                      withReference(R"({"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                                        "InferredAttributes": {"Attributes": [{}]}, )" +
                                    std::string(validKey) + "}"),
                      "Business Component Relation must have a valid inferred attributes information"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// One entry that is no object fails the whole load, even after a valid one. The unparsable text is
// exactly 10 bytes long, which is why the error names byte 10; any change to it, even a space,
// moves that number.
INSTANTIATE_TEST_SUITE_P(
    StructuredDataTypes, NQBusinessComponentMalformedTest,
    testing::Values(
        MalformedCase{"WithoutList", "sdts.json", R"({"sdts": []})", "Could not load SDTs' metadata."},
        MalformedCase{"EntryNoObject", "sdts.json", R"({"SDTs": [{"Name": "A"}, "B"]})",
                      "Expected SDT's metadata to be a JSON object."},
        MalformedCase{"Unparsable", "sdts.json", R"({"SDTs": [)",
                      "The JSON document \"sdts.json\" could not be parsed: premature EOF at byte 10"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Unlike "sdts.json", this document is required because the application lists the component. The
// text has the lower-case name of the document, where the reader's errors say Invoice.
TEST_F(NQBusinessComponentLoadTest, AMissingBusinessComponentDocumentFailsTheLoad) {
    setDocument("invoice.bc.json", std::nullopt);
    EXPECT_EQ(load(), nullptr);
    EXPECT_EQ(errorText(), "The metadata invoice could not be loaded");
}

TEST_F(NQBusinessComponentLoadTest, ABusinessComponentDocumentWithoutItsSuffixIsRead) {
    // Renamed and not copied, so that nothing answers under the name with ".bc" and the load has
    // to fall back to the plain one.
    std::filesystem::rename(folder.path() / "nqmetadata" / "invoice.bc.json",
                            folder.path() / "nqmetadata" / "invoice.json");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_NE(model->businessComponentForName("Invoice"), nullptr);
}

TEST_F(NQBusinessComponentLoadTest, ABusinessComponentNameMustBeOnePathSegment) {
    // In the last name the C++ literal stands for two backslashes, which JSON reads as one, so the
    // loader sees sub\customer. A name becomes part of a document's address, and each of these
    // would lead out of the metadata folder or into another one.
    for (std::string name : {"../customer", "a/b", "..", "sub\\\\customer"}) {
        setDocument("main.nqapp.json", R"({"app": [{"BusinessComponentList": [{"n": ")" + name +
                                           R"("}]}, {"Patterns": [{"Name": "Main"}]}]})");
        EXPECT_EQ(load(), nullptr) << name;
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(result->isModelError());
        // Only part of the text is compared, so that one check fits all the names.
        EXPECT_THAT(errorText(), testing::HasSubstr("path segment")) << name;
    }
}

TEST_F(NQBusinessComponentLoadTest, AFailedBusinessComponentStaysOnTheProcessingPath) {
    setDocument("invoice.bc.json", withLevels("[]"));
    load();
    ASSERT_TRUE(result);
    // The path names the document that was being read when the load stopped, without ".json". This
    // works after load() because the fixture still holds the operation.
    EXPECT_EQ(operation->processingPath(), (std::vector<std::string>{"invoice.bc"}));
}

TEST_F(NQBusinessComponentLoadTest, ACancelledReaderStoresNothingAndReportsNothing) {
    // Not load(), because the route has to be on the server before the first request and the steps
    // are called one at a time.
    makeOperation();
    // Cancelling inside the answer fixes the moment: the request for Invoice is already under way.
    // The answer is the complete, valid document, so only the cancelling can keep the components
    // from being stored.
    server->route("/nqmetadata/invoice.bc.json", [&](const NQTestHTTPRequest&) {
        operation->cancel();
        std::ifstream file(sdtFixtureFolder() / "invoice.bc.json", std::ios::binary);
        std::stringstream contents;
        contents << file.rdbuf();
        return NQTestResponse(200, contents.str());
    });
    // The attributes have to be loaded first, because reading a component looks its attributes up
    // among them. The operation is not cancelled yet, so this step has to succeed.
    ASSERT_FALSE(operation->loadAttributesInformationFrom(base()));
    EXPECT_FALSE(
        operation->loadBusinessComponentsForNames(std::vector<std::string>{"Customer", "Invoice"}, base()));
    // Customer comes first in the list, yet it is not stored either: the components are kept
    // together or not at all.
    EXPECT_TRUE(operation->businessComponentsByName().empty());
    EXPECT_FALSE(operation->loadSDTInformationFrom(base()));
    EXPECT_TRUE(operation->sdtInfoByName().empty());
    // This step gets its JSON directly and needs no server, so the empty result comes from the
    // cancelled operation and not from a failed request.
    EXPECT_FALSE(operation->loadSDTInformationFromMetadata(nqtest::json(R"({"SDTs": [{"Name": "A"}]})")));
    EXPECT_TRUE(operation->sdtInfoByName().empty());
}

TEST_F(NQBusinessComponentLoadTest, TheErrorsOfAMissingBusinessComponentNameTheReferrer) {
    // These functions are static and build only the error, so no server or operation is needed and
    // nothing is looked up. The first two put "work with" or "dashboard" before the referrer's
    // name, while the last takes the whole description as given.
    NQError error = NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromWorkWith(
        "Client", "Orders");
    EXPECT_TRUE(error.isModelError());
    EXPECT_EQ(error.localizedDescription(),
              "The business component Client definition was not found, referenced from work with Orders");
    EXPECT_EQ(NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFromDashboard("Client",
                                                                                                    "Home")
                  .localizedDescription(),
              "The business component Client definition was not found, referenced from dashboard Home");
    EXPECT_EQ(
        NQApplicationModelLoadOperation::missingBusinessComponentErrorReferencedFrom("Client", "somewhere")
            .localizedDescription(),
        "The business component Client definition was not found, referenced from somewhere");
}

} // namespace
