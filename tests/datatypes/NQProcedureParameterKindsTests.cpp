// Every registered kind of procedure parameter: made from a minimal element
// of its metadata by its reader, and through an archive round trip.

#include "support/NQArchiveTestSupport.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"
#include "NQObjectsModel/model/NQElementKinds.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Kinds = NQElementKinds<NQProcedureParameter>;

// A minimal element of every kind, with the class it makes. A kind that is
// registered without a row here fails EveryRegisteredKindHasAMinimalElement.
const std::map<std::string, std::pair<std::string, std::string>>& minimalElements() {
    // The test EveryRegisteredKindHasAMinimalElement relies on the map's ascending key order,
    // because it compares the keys, as they come, with a sorted list. Being static, the map also
    // outlives the references the parameterised test binds into it.
    static const std::map<std::string, std::pair<std::string, std::string>> elements{
        {"Attribute", {R"({"n": "CustomerId", "isa": true, "m": "in"})", "NQProcedureParameterAttribute"}},
        {"Variable",
         {R"({"Name": "Total", "Type": "Numeric", "Length": 8, "m": "out"})",
          "NQProcedureParameterVariable"}},
        {"VariableOldMetadataFormat",
         {R"({"n": "Count", "t": "Numeric", "isc": true})", "NQProcedureParameterVariableOldMetadataFormat"}},
    };
    return elements;
}

// The kinds registered at library initialisation, which the test suites are
// instantiated before.
std::vector<std::string> registeredKinds() {
    // Initialisation must come before names() is called. GoogleTest calls this function through
    // ValuesIn while it registers the tests, before a test body or fixture could have done it, and
    // one test calls it again later.
    NQObjectsModelInitialize();
    return Kinds::registry().names();
}

NQValue json(const std::string& text) {
    return NQJSON::parse(text, "element.json").value();
}

TEST(NQProcedureParameterKinds, EveryRegisteredKindHasAMinimalElement) {
    std::vector<std::string> registered = registeredKinds();
    std::vector<std::string> listed;
    for (const auto& entry : minimalElements()) {
        listed.push_back(entry.first);
    }
    // The registry's order is not relied on, so its names are sorted to match the map. Equality
    // works both ways: a kind without a row fails, and so does a row whose kind is not registered.
    std::ranges::sort(registered);
    EXPECT_EQ(registered, listed);
}

TEST(NQProcedureParameterKinds, AnUnregisteredKindIsAnErrorThatSaysWhere) {
    NQReadContext context;
    // Two nested steps, the key "p" and then index 2, make the expected path "p[2]". Both stay in
    // named variables, so they are still held when the read fails.
    auto inParameters = context.at("p");
    auto inParameter = context.at(std::size_t{2});
    NQResult<std::shared_ptr<NQProcedureParameter>> read =
        Kinds::read(context, "Macro", json(R"({"n": "X"})"));
    ASSERT_FALSE(read);
    EXPECT_EQ(NQReadContext::pathOfError(read.error()), "p[2]");
}

class NQProcedureParameterKind : public testing::TestWithParam<std::string> {};

TEST_P(NQProcedureParameterKind, IsMadeFromAMinimalElementAndSurvivesTheArchive) {
    // at() throws for a kind without a row, so such a kind fails here instead of being tested with
    // empty text.
    const auto& [metadataText, className] = minimalElements().at(GetParam());
    const NQValue metadata = json(metadataText);
    EXPECT_EQ(NQProcedureParameter::kindNameFromMetadata(metadata), GetParam());

    NQReadContext context;
    NQResult<std::shared_ptr<NQProcedureParameter>> read = Kinds::read(context, GetParam(), metadata);
    ASSERT_TRUE(read) << read.error().description();
    const std::shared_ptr<NQProcedureParameter>& parameter = *read;
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->className(), className);
    EXPECT_TRUE(NQCodingRegistry::shared().isRegistered(className));
    // The expected name and kind come from the static metadata functions, so the same checks serve
    // rows that spell the name key "n" and rows that spell it "Name".
    EXPECT_EQ(parameter->name(), NQProcedureParameter::parameterNameFromMetadata(metadata));
    EXPECT_EQ(parameter->kind(), NQProcedureParameter::parameterKindFromMetadata(metadata));

    auto decoded = nqtest::roundTrip<NQProcedureParameter>(parameter);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->className(), className);
    EXPECT_EQ(decoded->name(), parameter->name());
    EXPECT_EQ(decoded->kind(), parameter->kind());
    EXPECT_EQ(decoded->entityDataFieldType(), parameter->entityDataFieldType());
}

// The kind becomes the suffix of the test's name, which GoogleTest accepts only if it is unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registered, NQProcedureParameterKind, testing::ValuesIn(registeredKinds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
