// Malformed documents of several readers, each failing a load of the loading
// fixture's application (with the business components of tests/fixtures/sdt)
// with the reader's text, the document on the processing path, and where in
// the document the fault is.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQObjectsModel/model/NQReadContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The path starts at NQ_SOURCE_DIR and not at the working directory, so the fixtures are found
// from whatever folder the test binary is started in.
std::filesystem::path sdtFixtureFolder() {
    return std::filesystem::path(NQ_SOURCE_DIR) / "tests" / "fixtures" / "sdt";
}

// One row of the tables below. The test puts `contents` in the file `document` names, then
// compares the error of the load with `description` and `path`.
struct MalformedDocument {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold nothing
    // but letters, digits and underscores, or GoogleTest rejects it.
    std::string name;
    // A file name inside the nqmetadata folder, with its extension. The error text shows it
    // without ".json": invoice.bc.json is reported as "invoice.bc".
    std::string document;
    std::string contents;
    // The whole description the load ends with.
    std::string description;
    // The path inside the document the error carries.
    std::string path;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedDocument. It makes a failure show the case's name instead of a dump of the struct.
void PrintTo(const MalformedDocument& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQMetadataErrorPathTest : public NQLoadTest, public testing::WithParamInterface<MalformedDocument> {
protected:
    // Lays down the whole set of documents before the test body runs. The body then writes its own
    // document over this set, so the faulty one wins where a fixture has the same name.
    void SetUp() override {
        NQLoadTest::SetUp();
        folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
        NQCopyFixtureDocuments(sdtFixtureFolder(), folder.path() / "nqmetadata");
    }

    // GoogleTest builds a new fixture object for each case, so a faulty document written by one
    // case is never seen by the next.
    NQLoadTestFolder folder;
};

TEST_P(NQMetadataErrorPathTest, NamesTheDocumentAndThePathInIt) {
    // Has to come before the load, and takes the place of any fixture with that name: the case
    // "NoLevels" puts its text in nqmetadata/invoice.bc.json.
    folder.write(std::filesystem::path("nqmetadata") / GetParam().document, GetParam().contents);
    // Serves the folder that contains nqmetadata, which is why the load below adds "nqmetadata/"
    // to the server's base URL.
    NQTestHTTPServer server(folder.path());
    auto context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    auto operation = std::make_shared<NQTestLoadOperation>(context);

    // The error is the return value here, and an empty optional would mean that the load went
    // through.
    std::optional<NQError> error =
        operation->loadModelsFromMetadataBaseUrl(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"), 7);

    // A fatal check, because the optional is dereferenced further down.
    ASSERT_TRUE(error);
    // A failed load must not leave a partly built model in the context.
    EXPECT_EQ(context->applicationModel(), nullptr);
    // The path is checked on its own as well as in the text, since the two can differ: the
    // procedure parameter case has a path that its description does not show.
    EXPECT_EQ(NQReadContext::pathOfError(*error), GetParam().path);
    // errorSayingWhere adds "\nat document: path" to the reader's text. With an empty path, as in
    // "NoNqObject", the text ends after the document's name, without a colon.
    EXPECT_EQ(operation->readContext().errorSayingWhere(*error).localizedDescription(),
              GetParam().description);
}

// A business component document whose second level has these attributes.
std::string invoiceWithLineAttributes(const std::string& attributes) {
    // The argument is pasted in as raw JSON, so it must be a complete array. Invoice is Levels[0]
    // and Line is Levels[1], hence the "Levels[1].Attributes[n]" in the paths expected of callers.
    return R"({"NqObject": {"Structure": {"Levels": [
        {"Name": "Invoice", "Description": "", "LevelName": "Invoice", "Attributes": [{"Name": "InvoiceId"}]},
        {"Name": "Line", "Description": "", "LevelName": "Line", "ParentLevel": "Invoice",
         "Attributes": )" +
           attributes + "}]}}}";
}

// Indexes in the paths count from zero. In "UnknownAttribute" LineId and LineProduct are accepted
// as 0 and 1, so Nope is reported at Attributes[2]. Putting valid elements before the faulty one
// shows that the index is really counted and not fixed at 0.
INSTANTIATE_TEST_SUITE_P(
    BusinessComponents, NQMetadataErrorPathTest,
    testing::Values(
        MalformedDocument{
            "UnknownAttribute", "invoice.bc.json",
            invoiceWithLineAttributes(R"([{"Name": "LineId"}, {"Name": "LineProduct"}, {"Name": "Nope"}])"),
            "The attribute Nope definition was not found\nat invoice.bc: "
            "NqObject.Structure.Levels[1].Attributes[2]",
            "NqObject.Structure.Levels[1].Attributes[2]"},
        MalformedDocument{"AttributeNoObject", "invoice.bc.json",
                          invoiceWithLineAttributes(R"([{"Name": "LineId"}, 7])"),
                          "Expected Business Component's metadata to be a JSON object.\nat invoice.bc: "
                          "NqObject.Structure.Levels[1].Attributes[1]",
                          "NqObject.Structure.Levels[1].Attributes[1]"},
        MalformedDocument{
            "LevelWithoutName", "invoice.bc.json",
            R"({"NqObject": {"Structure": {"Levels": [{"Description": "", "LevelName": "I"}]}}})",
            "Expected Business Component Level's metadata to have a valid Name.\nat invoice.bc: "
            "NqObject.Structure.Levels[0]",
            "NqObject.Structure.Levels[0]"},
        MalformedDocument{"NoLevels", "invoice.bc.json", R"({"NqObject": {"Structure": {"Levels": []}}})",
                          "Root level not found for Business Component Level.\nat invoice.bc: "
                          "NqObject.Structure.Levels",
                          "NqObject.Structure.Levels"},
        MalformedDocument{
            "KeyAttributeWithoutName", "invoice.bc.json",
            R"({"NqObject": {"Relations": {"ManyToOne": {"references": [
                {"BusinessComponent": "Customer", "Name": "R", "LevelName": "Invoice",
                 "ForeignKey": {"KeyAttributes": [{"Name": "CustomerId"}, {"Name": 1}]}}]}}}})",
            "Business Component Relation must have valid foreing key attribute name\nat invoice.bc: "
            "NqObject.Relations.ManyToOne.references[0].ForeignKey.KeyAttributes[1]",
            "NqObject.Relations.ManyToOne.references[0].ForeignKey.KeyAttributes[1]"},
        MalformedDocument{"NoNqObject", "invoice.bc.json", R"({"Object": {}})",
                          "Business Component metadata must have a valid 'NqObject'\nat invoice.bc", ""}),
    [](const testing::TestParamInfo<MalformedDocument>& info) { return info.param.name; });

// The number 3 is the second domain, so Domains[1], and "C" is the third SDT, so SDTs[2]. The
// procedure case is different: its path starts at procs, without the app[2] that encloses it, and
// its description has no "at" line.
INSTANTIATE_TEST_SUITE_P(
    DataTypes, NQMetadataErrorPathTest,
    testing::Values(
        MalformedDocument{
            "DomainNoObject", "domains.json", R"({"Domains": [{"Name": "Email", "Type": "VarChar"}, 3]})",
            "Expected Domain's metadata to be a JSON object.\nat domains: Domains[1]", "Domains[1]"},
        MalformedDocument{"SDTNoObject", "sdts.json", R"({"SDTs": [{"Name": "A"}, {"Name": "B"}, "C"]})",
                          "Expected SDT's metadata to be a JSON object.\nat sdts: SDTs[2]", "SDTs[2]"},
        MalformedDocument{"ProcedureParameterWithoutName", "main.nqapp.json",
                          R"({"app": [{"BusinessComponentList": []}, {"Patterns": [{"Name": "Main"}]},
                                     {"procs": [{"n": "Send", "p": [{"n": "To"}, {"m": "in"}]}]}]})",
                          "Procedure Send parameter must have name", "procs[0].p[1]"}),
    [](const testing::TestParamInfo<MalformedDocument>& info) { return info.param.name; });

// "NoConfig" expects the path to name the key that is absent, not the object that lacks it.
// "OldVersion" expects it to go down to the attribute with the refused value, "14.2".
INSTANTIATE_TEST_SUITE_P(
    Settings, NQMetadataErrorPathTest,
    testing::Values(
        MalformedDocument{"NoConfig", "main.settings.json", R"({"Settings": {}})",
                          "Could not find Config information in Settings metadata.\nat main.settings: "
                          "Config",
                          "Config"},
        MalformedDocument{"OldVersion", "main.settings.json",
                          R"({"Config": {"instanceProperties": {"@Version": "14.2"}}})",
                          "Application metadata was generated with a previous version\nat "
                          "main.settings: Config.instanceProperties.@Version",
                          "Config.instanceProperties.@Version"}),
    [](const testing::TestParamInfo<MalformedDocument>& info) { return info.param.name; });

// In the second case English passes as Languages[0], and "../x" is refused at Languages[1] because
// of its slash. The raw string in the expected text keeps its quotes and backslash as they are
// written.
INSTANTIATE_TEST_SUITE_P(
    Resources, NQMetadataErrorPathTest,
    testing::Values(MalformedDocument{"EmptyResourceFile", "NQImages.json",
                                      R"({"Resources": [{"IsDefault": true, "ResourceFile": ""}]})",
                                      "ResourceFile is empty\nat NQImages: Resources[0]", "Resources[0]"},
                    MalformedDocument{
                        "LanguageNameLeavingTheFolder", "languages.json",
                        R"({"Languages": [{"Name": "English"}, {"Name": "../x"}]})",
                        "The name '../x' must be a single path segment (it holds \"/\", \"\\\" or "
                        "NUL).\nat languages: Languages[1]",
                        "Languages[1]"}),
    [](const testing::TestParamInfo<MalformedDocument>& info) { return info.param.name; });

} // namespace
