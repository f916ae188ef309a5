// The "domains", "atts" and "procs" documents read by a load of the loading
// fixture's application from a loopback server, and the loaded objects after
// a trip through the model cache's archive.

#include "datatypes/NQDataTypesTestSupport.h"
#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterVariable.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterVariableOldMetadataFormat.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string here, not an error.
std::string fixtureDocument(const std::string& name) {
    std::ifstream file(std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "datatypes" / name,
                       std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Keeps a metadata folder on disk and the objects of the latest load as members. A test changes
// documents with setDocument, calls load, and then inspects the returned model, the error in
// result and the server's request counts.
class NQDataTypesLoadTest : public NQLoadTest {
protected:
    void SetUp() override {
        // This override replaces the base fixture's SetUp, so the base version has to be called
        // explicitly, and first.
        NQLoadTest::SetUp();
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
        for (const char* name : {"domains.json", "atts.json", "procs.json"}) {
            setDocument(name, fixtureDocument(name));
        }
    }

    // An empty optional deletes the document, which is a different case from a document with empty
    // contents. Deleting one that is not there does no harm, because remove then returns false.
    void setDocument(const std::string& name, std::optional<std::string> contents) {
        if (contents) {
            folder.write(std::filesystem::path("nqmetadata") / name, *contents);
        } else {
            std::filesystem::remove(folder.path() / "nqmetadata" / name);
        }
    }

    // Builds a new server, context and operation on each call, so a test can change documents and
    // load again. The server comes first because its base URL goes into both the application and
    // the metadata address. The error, if there is one, is left in result, where an empty optional
    // means success.
    std::shared_ptr<NQApplicationModel> load() {
        server = std::make_unique<NQTestHTTPServer>(folder.path());
        context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        operation = std::make_shared<NQTestLoadOperation>(context);
        result = operation->loadModelsFromMetadataBaseUrl(
            *NQURL::URLWithString(server->baseURL() + "nqmetadata/"), 7);
        // The operation delivers its model through the context it was given. The malformed cases
        // below rely on this being null after a failed load.
        return context->applicationModel();
    }

    // Used both for exact comparison and as an assertion message, so it must also give a text when
    // result is empty.
    std::string errorText() const {
        return result ? result->localizedDescription() : std::string("(no error)");
    }

    // Members are destroyed in reverse order, so the operation and the server go before the folder
    // they work from. Keep the folder declared first.
    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    std::shared_ptr<NQModelLoadOperationContext> context;
    std::shared_ptr<NQTestLoadOperation> operation;
    std::optional<NQError> result;
};

// What the loaded (or decoded) model must answer about its data types.
void expectTheFixturesDataTypes(const std::shared_ptr<NQApplicationModel>& model) {
    // A failed ASSERT returns from this helper, not from the calling test, which then carries on.
    // ASSERT also needs the function to return void.
    ASSERT_NE(model, nullptr);
    // These counts are tied to the fixture documents: adding a domain, attribute or procedure
    // there means changing the number here.
    EXPECT_EQ(model->domainInfoByName().size(), 8u);
    EXPECT_EQ(model->attributeInfoByName().size(), 11u);
    EXPECT_EQ(model->proceduresByName().size(), 3u);
    // Looking up a name the model does not hold answers null instead of failing.
    EXPECT_EQ(model->domainInfoForName("Geometry"), nullptr);
    EXPECT_EQ(model->attributeInfoForName("Ignored"), nullptr);

    // Attributes based on domains answer through the chain, in this model.
    auto customerId = model->attributeInfoForName("customerid");
    ASSERT_NE(customerId, nullptr);
    EXPECT_EQ(customerId->desc(), "Customer");
    EXPECT_TRUE(customerId->autonumber());
    EXPECT_EQ(customerId->length(), 8u);
    EXPECT_EQ(customerId->inputPicture(), "ZZZZZZZ9");
    // The pointers must be equal, so the attribute has to lead to this model's own domain object.
    // For the decoded model, that means the decoded domain and not the one from the first load.
    EXPECT_EQ(customerId->basedOnInfo(),
              std::shared_ptr<NQEntityDataFieldInfo>(model->domainInfoForName("Id")));
    auto orderId = model->attributeInfoForName("OrderId");
    EXPECT_EQ(orderId->basedOnName(), "Id");
    EXPECT_EQ(orderId->basedOnType(), NQBasedOnType::Domain);
    EXPECT_EQ(orderId->length(), 8u);

    auto total = model->attributeInfoForName("OrderTotal");
    ASSERT_NE(total, nullptr);
    // The attribute is found as "OrderTotal" but keeps the name "ORDERTOTAL": lookup ignores case,
    // while name() gives the stored spelling.
    EXPECT_EQ(total->name(), "ORDERTOTAL");
    EXPECT_EQ(total->desc(), "Order total");
    EXPECT_EQ(total->length(), 12u);
    EXPECT_EQ(total->decimals(), 2u);
    // The raw property is absent on the attribute and true on the Money domain, so the two objects
    // must answer it separately.
    EXPECT_EQ(total->property("s"), NQValue());
    EXPECT_EQ(model->domainInfoForName("Money")->property("s"), NQValue::boolean(true));

    auto email = model->attributeInfoForName("CustomerEmail");
    EXPECT_EQ(email->length(), 100u);
    EXPECT_EQ(email->regularExpression(), "^[^@]+@[^@]+$");
    EXPECT_EQ(email->specialDomain(), NQSpecialDomainType::Email);
    EXPECT_EQ(model->domainInfoForName("Email")->specialDomain(), NQSpecialDomainType::Email);
    EXPECT_EQ(model->domainInfoForName("ContactEmail")->specialDomain(), NQSpecialDomainType::Email);
    // Email and ContactEmail share the same special domain, so that answer cannot tell them apart.
    // The helper has to give ContactEmail for this attribute.
    EXPECT_EQ(NQEntityHelper::domainInfoFromFieldInfo(email), model->domainInfoForName("ContactEmail"));

    auto name = model->attributeInfoForName("CustomerName");
    EXPECT_TRUE(name->suggest());
    EXPECT_TRUE(name->downloadContentOffline());
    // Medium on the domain and Large on the attribute differ on purpose in this check: mixing up
    // the two settings would fail one of the expectations.
    EXPECT_EQ(model->domainInfoForName("Photo")->imageUploadResolution(),
              NQImageUploadResolutionType::Medium);
    EXPECT_EQ(model->attributeInfoForName("CustomerPhoto")->imageUploadResolution(),
              NQImageUploadResolutionType::Large);
    EXPECT_EQ(model->attributeInfoForName("ProductCode")->length(), 36u);
    auto orderDate = model->attributeInfoForName("OrderDate");
    EXPECT_EQ(orderDate->dateFormat(), NQDataDateFormat::FourDigitYear);
    EXPECT_EQ(orderDate->timeFormat(), NQDataTimeFormat::HoursMinutes);

    // Enumerated values, by value, description and position.
    auto status = model->attributeInfoForName("OrderStatus");
    EXPECT_EQ(status->controlType(), NQAttributeControlType::ComboBox);
    // The control lists two choices while the domain below has three values, "Cancelled" being the
    // extra one. The control's list must therefore not replace or shorten the domain's.
    EXPECT_EQ(status->controlValues(), "Open:O,Shipped:S");
    auto statusValues = NQEntityHelper::domainInfoFromFieldInfo(status)->enumValues();
    ASSERT_NE(statusValues, nullptr);
    EXPECT_EQ(statusValues->count(), 3u);
    EXPECT_EQ(statusValues->descriptionForEnumValue(NQValue::string("S")), "Shipped");
    EXPECT_EQ(statusValues->indexOfEnumDescription("Cancelled"), 2u);
    // Two ways of counting meet here. The NQ index starts at 1, so position 1 is "O", while the
    // index functions start at 0, so "Cancelled", the third value, is at 2.
    EXPECT_EQ(statusValues->domainEnumValueAtNQIndex(NQValue::integer(1))->value(), NQValue::string("O"));
    auto priorities =
        NQEntityHelper::domainInfoFromFieldInfo(model->attributeInfoForName("OrderPriority"))->enumValues();
    ASSERT_NE(priorities, nullptr);
    EXPECT_EQ(priorities->indexOfEnumValue(NQValue::integer(2)), 1u);
    auto dueDates = model->domainInfoForName("DueDate")->enumValues();
    ASSERT_NE(dueDates, nullptr);
    // The value must already be a date and not the text it was read from, and it must still be one
    // after the archive.
    EXPECT_TRUE(dueDates->allEnumValues().front()->value().isDate());
    EXPECT_EQ(model->attributeInfoForName("OrderDueDate")->dateFormat(), NQDataDateFormat::FourDigitYear);

    // Procedures and their parameters.
    auto dataProvider = model->procedureForName("customersdp");
    ASSERT_NE(dataProvider, nullptr);
    EXPECT_EQ(dataProvider->procType(), 1);
    EXPECT_EQ(dataProvider->connectivitySupport(), NQConnectivitySupportType::Offline);
    // A data provider is stored among the procedures and found by procedureForName, but the lookup
    // by type tells them apart: the same name gives the object as DataProvider and null as
    // Procedure.
    EXPECT_EQ(model->objectForName("CustomersDP", NQObjectType::DataProvider), dataProvider);
    EXPECT_EQ(model->objectForName("CustomersDP", NQObjectType::Procedure), nullptr);
    auto customers =
        std::dynamic_pointer_cast<NQProcedureParameterVariable>(dataProvider->parameterForName("Customers"));
    // The cast gives null for a parameter of another class, so this checks the class as well as
    // the presence of the parameter. The same holds for the casts below.
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->parameterKind(), NQParameterKind::Out);
    EXPECT_TRUE(customers->typedObject()->isCollection());

    auto placeOrder = model->procedureForName("PlaceOrder");
    ASSERT_NE(placeOrder, nullptr);
    // The four are CustomerId, Total, Dates and OrderId, which are looked up by name below.
    ASSERT_EQ(placeOrder->parameters()->size(), 4u);
    auto customerParameter =
        std::dynamic_pointer_cast<NQProcedureParameterAttribute>(placeOrder->parameterForName("CustomerId"));
    ASSERT_NE(customerParameter, nullptr);
    // An attribute parameter must refer to the same attribute object that the model's lookup
    // gives, and through it reach the Id domain.
    EXPECT_EQ(customerParameter->entityDataFieldAttributeInfo(), customerId);
    EXPECT_EQ(customerParameter->entityDataFieldDomainInfo(), model->domainInfoForName("Id"));
    auto totalParameter =
        std::dynamic_pointer_cast<NQProcedureParameterVariable>(placeOrder->parameterForName("Total"));
    ASSERT_NE(totalParameter, nullptr);
    EXPECT_EQ(totalParameter->typedObject()->decimals(), 2u);
    EXPECT_EQ(totalParameter->entityDataFieldDomainInfo(), model->domainInfoForName("Money"));
    auto dates = std::dynamic_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(
        placeOrder->parameterForName("Dates"));
    ASSERT_NE(dates, nullptr);
    // The field says it is a collection, yet its data type is that of the items, Date.
    EXPECT_TRUE(dates->entityDataFieldInfoIsCollection());
    EXPECT_EQ(dates->entityDataFieldInfoDataType(), NQDataType::Date);
    EXPECT_EQ(placeOrder->parameterForName("OrderId")->parameterKind(), NQParameterKind::Out);
    // Ping answers no list at all, which is not the same as an empty list. Code that walks the
    // parameters must check the optional first.
    EXPECT_FALSE(model->procedureForName("Ping")->parameters().has_value());
}

TEST_F(NQDataTypesLoadTest, DomainsAttributesAndProceduresLoadAndSurviveTheCache) {
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    // Another model is current: the loaded objects still answer from their own.
    NQScopedCurrentModel other(NQModel::create(NQKBObjectsModel::create()));
    // The other model becomes current after the load has finished and stays so until the test
    // ends, so the decoded model is checked under the same condition.
    expectTheFixturesDataTypes(model);

    auto archive = NQKeyedArchiver::archivedDataWithRootObject(model);
    ASSERT_TRUE(archive.has_value()) << archive.error().description();
    auto decoded = NQKeyedUnarchiver::unarchivedObjectOfClass<NQApplicationModel>(*archive);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().description();
    // Running the same expectations again compares the decoded objects with the fixture's facts
    // and not with the first model, so links between attributes, domains and parameters must be
    // rebuilt inside the decoded model.
    expectTheFixturesDataTypes(*decoded);
}

TEST_F(NQDataTypesLoadTest, TheApplicationDocumentsPartsAreReadInsteadOfTheDocuments) {
    // The parts sit in separate elements of the "app" array, so the reader has to search them all.
    // "procs" is a single object here instead of an array and still counts as one procedure. No
    // domains are given, which is why domains.json is still requested.
    setDocument("main.nqapp.json", R"({"app": [
        {"atts": [{"Name": "Code", "Type": "Character", "Domain": "Id"}]},
        {"procs": {"n": "Sync"}},
        {"Patterns": [{"Name": "Main"}, {"Name": "Detail", "Type": "d82625fd-5892-40b0-99c9-5c8559c197fc"}]}]})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    // SetUp has put both documents in the folder, so zero requests means they were skipped, not
    // that they were unavailable.
    EXPECT_EQ(server->requestCount("/nqmetadata/atts.json"), 0u);
    EXPECT_EQ(server->requestCount("/nqmetadata/procs.json"), 0u);
    EXPECT_EQ(server->requestCount("/nqmetadata/domains.json"), 1u);
    ASSERT_NE(model, nullptr);
    // One attribute, not the eleven of atts.json: the embedded part takes the place of the
    // document and is not merged with it.
    EXPECT_EQ(model->attributeInfoByName().size(), 1u);
    // The embedded attribute gives no length, so 8 has to come from the Id domain, which was read
    // from domains.json.
    EXPECT_EQ(model->attributeInfoForName("Code")->length(), 8u);
    EXPECT_EQ(model->proceduresByName().size(), 1u);
    EXPECT_NE(model->procedureForName("Sync"), nullptr);
}

TEST_F(NQDataTypesLoadTest, DocumentsWithoutTheirListsLoadEmpty) {
    // "Domain" and "procedures" are not the keys the readers look for, which are "Domains" and
    // "procs", so those two lists are missing, while "atts" is present but empty. Missing lists
    // are accepted for domains and procedures; for attributes the same mistake is an error, as the
    // case AttributesWithoutList shows.
    setDocument("domains.json", R"({"Domain": []})");
    setDocument("atts.json", R"({"atts": []})");
    setDocument("procs.json", R"({"procedures": []})");
    auto model = load();
    ASSERT_FALSE(result) << errorText();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->domainInfoByName().empty());
    EXPECT_TRUE(model->attributeInfoByName().empty());
    EXPECT_TRUE(model->proceduresByName().empty());

    // An array as the whole of atts.json loads as no attributes, and its element is not examined.
    // The number 1 inside an "atts" list would be an error instead.
    setDocument("atts.json", "[1]");
    // A single object in place of the array is read as a list of one.
    setDocument("domains.json", R"({"Domains": {"Name": "Id", "Type": "Numeric"}})");
    model = load();
    ASSERT_FALSE(result) << errorText();
    EXPECT_TRUE(model->attributeInfoByName().empty());
    EXPECT_EQ(model->domainInfoByName().size(), 1u);
}

// One document to damage and the exact error text the load must then give.
struct MalformedCase {
    // Also becomes the suffix of the generated test, so it must be unique in the list and made of
    // letters and digits.
    std::string name;
    std::string document;
    std::optional<std::string> contents; // none: the document is missing
    // Compared as a whole, including the final full stop, which some of the readers' texts have
    // and others do not.
    std::string text;
};

// GoogleTest finds this function through the argument's namespace and prints the case name, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const MalformedCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

// Inherits SetUp, so a case starts from the complete fixture documents and damages just one. The
// failure can then be put down to that document.
class NQDataTypesMalformedLoadTest : public NQDataTypesLoadTest,
                                     public testing::WithParamInterface<MalformedCase> {};

TEST_P(NQDataTypesMalformedLoadTest, FailsTheLoadWithTheReadersText) {
    setDocument(GetParam().document, GetParam().contents);
    EXPECT_EQ(load(), nullptr);
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isModelError());
    EXPECT_EQ(errorText(), GetParam().text);
}

// The cases go from a missing document, through a wrong outer shape, to a bad element and a
// missing name. DomainNoObject puts a valid domain before the number 3, so one bad element fails
// the load even after a good one. ParameterNoObject and ParameterWithoutName also check that the
// procedure's name, "Send", reaches the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQDataTypesMalformedLoadTest,
    testing::Values(MalformedCase{"DomainsMissing", "domains.json", std::nullopt,
                                  "The metadata domains could not be loaded"},
                    MalformedCase{"AttributesMissing", "atts.json", std::nullopt,
                                  "The metadata atts could not be loaded"},
                    MalformedCase{"ProceduresMissing", "procs.json", std::nullopt,
                                  "The metadata procs could not be loaded"},
                    MalformedCase{"DomainsNoObject", "domains.json", "[]",
                                  "Expected Domains' metadata to be a JSON object"},
                    MalformedCase{"DomainNoObject", "domains.json",
                                  R"({"Domains": [{"Name": "Id", "Type": "Numeric"}, 3]})",
                                  "Expected Domain's metadata to be a JSON object."},
                    MalformedCase{"AttributesWithoutList", "atts.json", R"({"attributes": []})",
                                  "Could not load Attributes' metadata."},
                    MalformedCase{"AttributeNoObject", "atts.json", R"({"atts": ["CustomerId"]})",
                                  "Expected Attribute's metadata to be a JSON object."},
                    MalformedCase{"ProceduresNoObject", "procs.json", R"(["Ping"])",
                                  "Could not read Procedures' metadata."},
                    MalformedCase{"ProcedureNoObject", "procs.json", R"({"procs": [[]]})",
                                  "Procedure metadata is not valid"},
                    MalformedCase{"ProcedureWithoutName", "procs.json", R"({"procs": [{"t": "D"}]})",
                                  "Procedure must have name"},
                    MalformedCase{"ParameterNoObject", "procs.json",
                                  R"({"procs": [{"n": "Send", "p": [1]}]})",
                                  "Procedure Send has invalid parameter"},
                    MalformedCase{"ParameterWithoutName", "procs.json",
                                  R"({"procs": [{"n": "Send", "p": [{"m": "in"}]}]})",
                                  "Procedure Send parameter must have name"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Calls the readers one by one instead of going through load, so that the operation can be
// cancelled at a chosen moment: the first reader is cancelled during its request, and the later
// ones start on an operation that is already cancelled.
TEST_F(NQDataTypesLoadTest, ACancelledReaderStoresNothingAndReportsNothing) {
    server = std::make_unique<NQTestHTTPServer>(folder.path());
    context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    operation = std::make_shared<NQTestLoadOperation>(context);
    const NQMetadataBase base = *NQURL::URLWithString(server->baseURL() + "nqmetadata/");
    // The response after the cancel is still a normal 200 with the full document, so the empty
    // table below is due to the cancellation and not to bad input.
    server->route("/nqmetadata/domains.json", [&](const NQTestHTTPRequest&) {
        operation->cancel();
        return NQTestResponse(200, fixtureDocument("domains.json"));
    });
    // False means that no error came back. It takes the empty table on the next line to show that
    // the domains were not stored either.
    EXPECT_FALSE(operation->loadDomainsInformationFrom(base));
    EXPECT_TRUE(operation->domainInfoByName().empty());
    EXPECT_FALSE(operation->loadAttributesInformationFrom(base));
    // The document is handed over already parsed, so this reader has to notice the cancellation
    // without a request being involved.
    EXPECT_FALSE(
        operation->loadAttributesInformationFromMetadata(nqtest::json(fixtureDocument("atts.json"))));
    EXPECT_TRUE(operation->attributeInfoByName().empty());
    EXPECT_FALSE(
        operation->loadProceduresInformationFromMetadata(nqtest::json(fixtureDocument("procs.json"))));
    EXPECT_TRUE(operation->proceduresByName().empty());
}

} // namespace
