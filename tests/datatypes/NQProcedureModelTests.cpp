/*
 * Checks how procedure metadata becomes a model with typed parameters, and that the model survives
 * archiving. Most directly, a test parses JSON through the procedure() helper and inspects the
 * result; malformed input goes to the reader itself, so that its error can be read. Parameters
 * come back as a base class, and the tests cast them to find which subclass the metadata selected.
 * Names are resolved through the model that owns the procedure, so one test builds a model around
 * it. The archive test repeats the main checks on the decoded copy and then feeds the decoder
 * incomplete archives.
 */
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterAttribute.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterVariable.h"
#include "NQObjectsModel/datatypes/NQProcedureParameterVariableOldMetadataFormat.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "datatypes/NQDataTypesTestSupport.h"
#include "model/NQModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nqtest::json;

// Returns null when parsing fails, after recording the error text. It uses EXPECT because gtest's
// ASSERT macros return without a value and cannot be used in a function that returns one.
std::shared_ptr<NQProcedureModel> procedure(std::string_view metadata) {
    auto result = NQProcedureModel::procedureModelFromMetadata(json(metadata));
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().description());
    return result ? *result : nullptr;
}

// Short and long key names may be mixed within one procedure. The type letter is case-sensitive: D
// gives 1 and d gives 0. Without its key, connectivity is Inherit.
TEST(NQProcedureModel, ReadsNameTypeConnectivityAndParameters) {
    auto dataProvider = procedure(R"({"n": "CustomersDP", "t": "D", "idConnectivitySupport": "Offline",
        "p": [{"n": "Filter", "m": "in", "t": "VarChar"}, {"Name": "Result", "Type": "SDT", "TypeName": "Customers",
        "m": "out"}]})");
    ASSERT_NE(dataProvider, nullptr);
    EXPECT_EQ(dataProvider->name(), "CustomersDP");
    EXPECT_EQ(dataProvider->procType(), 1);
    EXPECT_EQ(dataProvider->connectivitySupport(), NQConnectivitySupportType::Offline);
    ASSERT_TRUE(dataProvider->parameters().has_value());
    ASSERT_EQ(dataProvider->parameters()->size(), 2u);
    // Each parameter has to point back to this very procedure, since that link is its way to the
    // model.
    for (const auto& parameter : *dataProvider->parameters()) {
        EXPECT_EQ(parameter->parentModelObject(), std::shared_ptr<NQModelObject>(dataProvider));
    }
    auto result =
        std::dynamic_pointer_cast<NQProcedureParameterVariable>(dataProvider->parameterForName("Result"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->parameterKind(), NQParameterKind::Out);
    EXPECT_EQ(result->entityDataFieldType(), NQEntityDataFieldType::Variable);
    EXPECT_EQ(result->entityDataFieldInfo()->entityDataFieldInfoDataType(), NQDataType::StructuredDataType);
    // Lookup by name is case-sensitive.
    EXPECT_EQ(dataProvider->parameterForName("result"), nullptr);

    auto plain = procedure(R"({"n": "Send", "t": "d"})");
    EXPECT_EQ(plain->procType(), 0);
    EXPECT_EQ(plain->connectivitySupport(), NQConnectivitySupportType::Inherit);
    EXPECT_FALSE(plain->parameters().has_value());
    // An empty list reads the same as no list, so parameters() never has to be told apart in those
    // two cases.
    EXPECT_FALSE(procedure(R"({"n": "Send", "p": []})")->parameters().has_value());
    // A lone object in place of an array is taken as a list of one. With no m key the parameter
    // goes both ways.
    auto single = procedure(R"({"n": "Send", "p": {"n": "To"}})");
    ASSERT_TRUE(single->parameters().has_value());
    EXPECT_EQ(single->parameters()->size(), 1u);
    EXPECT_EQ(single->parameters()->front()->parameterKind(), NQParameterKind::InOut);
}

// One bad parameter fails the whole procedure: in the fourth row the valid To does not rescue the
// 3 after it. The messages name the procedure once its name is known.
TEST(NQProcedureModel, MalformedMetadataFailsWithItsText) {
    const struct {
        const char* metadata;
        const char* message;
    } cases[] = {
        {R"([{"n": "Send"}])", "Procedure metadata is not valid"},
        {R"({"t": "D"})", "Procedure must have name"},
        {R"({"n": ""})", "Procedure must have name"},
        {R"({"n": "Send", "p": [{"n": "To"}, 3]})", "Procedure Send has invalid parameter"},
        {R"({"n": "Send", "p": [{"m": "in"}]})", "Procedure Send parameter must have name"},
    };
    for (const auto& testCase : cases) {
        auto result = NQProcedureModel::procedureModelFromMetadata(json(testCase.metadata));
        // Fatal, because error() may be read only when there is no value.
        ASSERT_FALSE(result.has_value()) << testCase.metadata;
        EXPECT_TRUE(result.error().isModelError());
        EXPECT_EQ(result.error().developerDescription(), testCase.message);
    }
}

// The keys choose the class. A true isa gives an attribute parameter, whichever name key is used;
// otherwise n with t gives the old format, and Name with Type the newer variable.
TEST(NQProcedureModel, EachParameterFormMakesItsClass) {
    auto send = procedure(R"({"n": "Send", "p": [
        {"isa": true, "Name": "CustomerId", "Type": "Numeric", "m": "in"},
        {"n": "When", "t": "Date", "isc": true},
        {"n": "At", "t": "DateTime"},
        {"Name": "Note", "Type": "VarChar", "Length": 80}]})");
    ASSERT_NE(send, nullptr);
    const auto& parameters = *send->parameters();
    ASSERT_EQ(parameters.size(), 4u);

    auto attribute = std::dynamic_pointer_cast<NQProcedureParameterAttribute>(parameters[0]);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->parameterName(), "CustomerId");
    EXPECT_EQ(attribute->entityDataFieldType(), NQEntityDataFieldType::Attribute);

    auto when = std::dynamic_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(parameters[1]);
    ASSERT_NE(when, nullptr);
    auto whenInfo = when->entityDataFieldInfo();
    // An old-format parameter is its own field info, so both pointers must be the same object. The
    // newer variable keeps a separate typed object instead.
    EXPECT_EQ(whenInfo.get(), static_cast<NQEntityDataFieldInfo*>(when.get()));
    EXPECT_TRUE(whenInfo->entityDataFieldInfoIsCollection());
    EXPECT_EQ(whenInfo->entityDataFieldInfoDataType(), NQDataType::Date);
    EXPECT_EQ(whenInfo->entityDataFieldInfoDateFormat(), NQDataDateFormat::TwoDigitYear);
    EXPECT_EQ(whenInfo->entityDataFieldInfoTimeFormat(), NQDataTimeFormat::None);
    // The item info describes one element: it has the same data type but is not a collection
    // itself, which keeps a caller that descends into items from going on for ever.
    ASSERT_NE(whenInfo->entityDataFieldInfoCollectionItemFieldInfo(), nullptr);
    EXPECT_FALSE(whenInfo->entityDataFieldInfoCollectionItemFieldInfo()->entityDataFieldInfoIsCollection());
    EXPECT_EQ(whenInfo->entityDataFieldInfoCollectionItemFieldInfo()->entityDataFieldInfoDataType(),
              NQDataType::Date);

    auto at = std::dynamic_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(parameters[2]);
    ASSERT_NE(at, nullptr);
    EXPECT_FALSE(at->entityDataFieldInfoIsCollection());
    EXPECT_EQ(at->entityDataFieldInfoCollectionItemFieldInfo(), nullptr);
    // With no length given, a DateTime still gets hours and minutes, although its length reads as
    // 0.
    EXPECT_EQ(at->entityDataFieldInfoTimeFormat(), NQDataTimeFormat::HoursMinutes);
    EXPECT_EQ(at->entityDataFieldInfoLength(), 0u);
    EXPECT_EQ(at->entityDataFieldInfoSpecialDomain(), NQSpecialDomainType::None);

    auto note = std::dynamic_pointer_cast<NQProcedureParameterVariable>(parameters[3]);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->name(), "Note");
    EXPECT_EQ(note->typedObject()->length(), 80u);
}

// No model is made current here, so the lookups can succeed only through the parent procedure and
// the model that contains it. The parameter knows just a name: CustomerId leads to the attribute,
// and the attribute's Domain leads to Id.
TEST(NQProcedureModel, AnAttributeParameterFindsItsAttributeThroughItsOwnModel) {
    auto customerId =
        NQAttributeInfo::fromMetadata(json(R"({"Name": "CustomerId", "Type": "Numeric", "Domain": "Id"})"));
    auto id = NQDomainInfo::fromMetadata(json(R"({"Name": "Id", "Type": "Numeric", "Length": 6})"));
    auto send = procedure(R"({"n": "Send", "p": [{"isa": true, "n": "CustomerId"}]})");
    NQKBObjectsModel::ObjectModelsById byId = {
        {std::string(NQObjectTypeIdentifierAttribute), {{"customerid", customerId}}},
        {std::string(NQObjectTypeIdentifierDomain), {{"id", id}}},
        {std::string(NQObjectTypeIdentifierProcedure), {{"send", send}}},
    };
    // Held in a local for the whole test, so that the parameter's lookups run while the model
    // exists.
    auto model = NQModel::create(NQKBObjectsModel::create(byId));
    auto parameter = std::dynamic_pointer_cast<NQProcedureParameterAttribute>(send->parameters()->front());
    EXPECT_EQ(parameter->entityDataFieldAttributeInfo(), customerId);
    EXPECT_EQ(parameter->entityDataFieldInfo(), std::shared_ptr<NQEntityDataFieldInfo>(customerId));
    EXPECT_EQ(parameter->entityDataFieldDomainInfo(), id);
    EXPECT_EQ(model->appModel()->objectForName("Send", NQObjectType::Procedure), send);
    // The same object is not found as a data provider, because its metadata has no type letter D.
    EXPECT_EQ(model->appModel()->objectForName("Send", NQObjectType::DataProvider), nullptr);
}

TEST(NQProcedureParameter, TheBareClassRaisesForWhatOnlySubclassesAnswer) {
    NQProcedureParameter parameter("To", NQParameterKind::In);
    EXPECT_EQ(parameter.parameterName(), "To");
    try {
        (void)parameter.entityDataFieldType();
        // Without this line a call that returned normally would pass unnoticed.
        FAIL() << "no exception";
    } catch (const NQException& exception) {
        EXPECT_EQ(exception.name(), "NSInvalidArgumentException");
        EXPECT_STREQ(exception.what(),
                     "-[NQProcedureParameter entityDataFieldType] must be overridden in a subclass.");
    }
    EXPECT_THROW((void)parameter.entityDataFieldInfo(), NQException);
    EXPECT_NE(parameter.description().find(": kind = in"), std::string::npos) << parameter.description();
}

// Covers all three parameter classes in one archive, since each has to be decoded back into its
// own class. Connectivity is given as the number 1 here and as a word in the first test; both
// forms are accepted.
TEST(NQProcedureModel, RoundTripsWithEveryParameterForm) {
    auto send = procedure(R"({"n": "Send", "t": "D", "idConnectivitySupport": 1, "p": [
        {"isa": true, "n": "CustomerId", "m": "out"}, {"n": "When", "t": "Date", "isc": true},
        {"Name": "Note", "Type": "VarChar", "Length": 80, "m": "in"}]})");
    auto decoded = nqtest::roundTrip<NQProcedureModel>(send);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Send");
    EXPECT_EQ(decoded->procType(), 1);
    EXPECT_EQ(decoded->connectivitySupport(), NQConnectivitySupportType::Online);
    ASSERT_EQ(decoded->parameters()->size(), 3u);
    const auto& parameters = *decoded->parameters();
    EXPECT_EQ(parameters[0]->className(), "NQProcedureParameterAttribute");
    EXPECT_EQ(parameters[0]->parameterKind(), NQParameterKind::Out);
    // The parent must be the decoded procedure, not the one that was archived, so decoding has to
    // set the link again.
    EXPECT_EQ(parameters[0]->parentModelObject(), std::shared_ptr<NQModelObject>(decoded));
    auto when = std::dynamic_pointer_cast<NQProcedureParameterVariableOldMetadataFormat>(parameters[1]);
    ASSERT_NE(when, nullptr);
    EXPECT_EQ(when->dataType(), NQDataType::Date);
    ASSERT_NE(when->collectionItemFieldInfo(), nullptr);
    auto note = std::dynamic_pointer_cast<NQProcedureParameterVariable>(parameters[2]);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->typedObject()->length(), 80u);
    EXPECT_EQ(note->parameterKind(), NQParameterKind::In);

    auto withoutParameters = nqtest::roundTrip<NQProcedureModel>(procedure(R"({"n": "Ping"})"));
    ASSERT_NE(withoutParameters, nullptr);
    // Having no parameters stays distinct after decoding: the optional is still unset, not an
    // empty list.
    EXPECT_FALSE(withoutParameters->parameters().has_value());
    // Decoding answers null instead of a half-filled object. The first archive has no keys at all,
    // the second has a name but text where the parameters belong, and the last is a variable with
    // only its name.
    EXPECT_EQ(nqtest::decodeImpostor<NQProcedureModel>("NQProcedureModel", [](NQKeyedArchiver&) {}), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQProcedureModel>("NQProcedureModel",
                                                       [](NQKeyedArchiver& coder) {
                                                           coder.encodeString("Ping", "name.nq");
                                                           coder.encodeString("x", "params.nq");
                                                       }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQProcedureParameterVariable>(
                  "NQProcedureParameterVariable",
                  [](NQKeyedArchiver& coder) { coder.encodeString("Note", "name.nq"); }),
              nullptr);
}

} // namespace
