// Documents of the bundle, of a folder and of the package are read and
// parsed ahead of the readers: the readers see what a load from a server
// gives them, the same documents told in the same order, the same errors.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQScopedReadingWidth.h"
#include "support/NQTestHTTPServer.h"

namespace {

const std::string panelType = "d82625fd-5892-40b0-99c9-5c8559c197fc";
constexpr int extraPanelCount = 30;

// Server is the baseline the others are compared with; the remaining three are the parameters the
// tests run with.
enum class Source { Server, Folder, Bundle, Package };

// What one load gave: the documents told read, in order, and how it ended.
struct Outcome {
    std::vector<std::string> told;
    std::optional<NQError> error;
    std::shared_ptr<NQApplicationModel> model;
    // Empty when the load read nothing ahead, as with Source::Server.
    std::optional<NQDocumentPrefetcher::Statistics> readAhead;

    // Gives a text even without an error, so two outcomes can be compared directly and a missing
    // error shows up as a difference.
    std::string errorText() const {
        return error ? error->localizedDescription() : std::string("(no error)");
    }
};

class NQReadingAheadTest : public NQLoadTest, public testing::WithParamInterface<Source> {
protected:
    // The fixture application with its business components (one of them
    // without its suffix) and many panels.
    void SetUp() override {
        NQLoadTest::SetUp();
        documents = NQLoadFixtureDocuments();
        // These files are added to the fixture documents by file name, so one with the same name
        // as a fixture document replaces it.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NQ_SOURCE_DIR) /
                                                                     "tests/fixtures/sdt")) {
            if (entry.path().extension() == ".json") {
                std::ifstream file(entry.path(), std::ios::binary);
                std::stringstream contents;
                contents << file.rdbuf();
                documents[entry.path().filename().string()] = contents.str();
            }
        }
        // Copied before the erase, since the text comes from the entry being removed. Invoice can
        // then be found only under the name without ".bc".
        documents["invoice.json"] = documents.at("invoice.bc.json");
        documents.erase("invoice.bc.json");
        std::string patterns = R"({"Name": "Main"}, {"Name": "Detail", "Type": ")" + panelType + "\"}";
        for (int index = 0; index < extraPanelCount; ++index) {
            const std::string name = "Extra" + std::to_string(index);
            patterns += R"(, {"Name": ")" + name + R"(", "Type": ")" + panelType + "\"}";
            // Each panel carries its own index as its version, so a panel built from another one's
            // document can be told apart in the finished model.
            documents[NQString::lowercase(name) + ".panel.json"] =
                R"({"instance": {"instanceProperties": {"@Version": ")" + std::to_string(index) + "\"}}}";
        }
        // Replaces the application document. Its list order, Customer, Invoice, Main, Detail, then
        // Extra0 to Extra29, is what the tests on the last document told rely on.
        documents["main.nqapp.json"] =
            R"({"app": [{"BusinessComponentList": [{"n": "Customer"}, {"n": "Invoice"}]}, {"Patterns": [)" +
            patterns + "]}]}";
    }

    // Loads the current documents once from the given source. Each call writes a folder of its
    // own, so edits a test makes to the documents beforehand reach both the server's load and the
    // one compared with it. The prepare function runs before any reading, in time to install hooks
    // on the operation.
    Outcome load(Source source, const std::function<void(NQTestLoadOperation&)>& prepare = {}) {
        NQLoadTestFolder folder;
        folder.writeAll(documents, "nqmetadata");
        // The server is rooted one level above the documents, which is why its base address ends
        // in "nqmetadata/".
        NQTestHTTPServer server(folder.path());
        const NQURL serverBase = *NQURL::URLWithString(server.baseURL() + "nqmetadata/");
        auto context = std::make_shared<NQModelLoadOperationContext>(
            NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        auto operation = std::make_shared<NQTestLoadOperation>(context);
        if (prepare) {
            prepare(*operation);
        }
        // Declared outside the switch so that the bundle set in its case stays in place until the
        // load below has returned.
        std::optional<NQScopedMainBundle> bundle;
        NQMetadataBase base = serverBase;
        switch (source) {
        case Source::Server:
            break;
        case Source::Folder:
            base = NQURL::fileURLWithPath(folder.path() / "nqmetadata", true);
            break;
        case Source::Bundle:
            bundle.emplace(NQBundle::bundleWithPath(folder.path() / "nqmetadata").value());
            // No base at all is what makes the load read from the main bundle.
            base = std::nullopt;
            break;
        case Source::Package:
            // The package has to be downloaded into this same operation first; the base given
            // afterwards refers to what that download left there.
            server.respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(documents));
            EXPECT_EQ(operation->downloadZippedMetadataFrom(serverBase), true);
            base = NQApplicationModelLoadOperation::packageBase();
            break;
        }
        Outcome outcome;
        // Registered after the package download, so the list holds just what is told during the
        // load itself.
        NQNotificationObserverToken observer = NQNotificationCenter::defaultCenter()->addObserver(
            NQApplicationModelLoadOperationDidReadDocumentNotification, operation,
            [&outcome](const NQNotification& notification) {
                outcome.told.emplace_back(
                    notification.userInfo()[NQApplicationModelLoadOperationDocumentNameKey].stringView());
            });
        outcome.error = operation->loadModelsFromMetadataBaseUrl(base, 7);
        outcome.model = context->applicationModel();
        outcome.readAhead = operation->documentsReadAhead();
        return outcome;
    }

    // Filled afresh by SetUp for each test; a test breaks or removes entries before its first
    // load.
    std::map<std::string, std::string> documents;
};

TEST_P(NQReadingAheadTest, ReadsWhatAServerGivesInTheSameOrder) {
    const Outcome expected = load(Source::Server);
    ASSERT_FALSE(expected.error) << expected.errorText();
    EXPECT_FALSE(expected.readAhead);

    // The domains, attributes, structured data types and procedures, the
    // business components, the work-with object and the panels, unless the
    // business components are read at once: then each reads its own.
    for (const int width : {1, 4}) {
        const NQScopedReadingWidth readingWidth(width);
        const Outcome outcome = load(GetParam());
        ASSERT_FALSE(outcome.error) << outcome.errorText();
        EXPECT_EQ(outcome.told, expected.told) << width;
        ASSERT_TRUE(outcome.readAhead);
        // With 30 extra panels that makes 4 + 2 + 2 + 30 = 38 documents at width 1, and 36 at
        // width 4, where the two business components are left out of the count. A change to the
        // fixture's lists changes these sums.
        EXPECT_EQ(outcome.readAhead->asked, 4u + (width == 1 ? 2u : 0u) + 2u + extraPanelCount) << width;
    }

    // Loaded once more outside the loop, so at the width in force by default, to look at the model
    // itself.
    const Outcome outcome = load(GetParam());
    ASSERT_TRUE(outcome.model);
    // Found although its document is stored as "invoice.json", so the name without the suffix was
    // tried as well.
    ASSERT_NE(outcome.model->businessComponentForName("invoice"), nullptr);
    EXPECT_NE(outcome.model->businessComponentForName("customer"), nullptr);
    for (int index = 0; index < extraPanelCount; ++index) {
        const std::shared_ptr<NQQVObjectModel> panel =
            outcome.model->workWithForName("extra" + std::to_string(index));
        ASSERT_NE(panel, nullptr) << index;
        EXPECT_EQ(panel->metadataVersion(), std::to_string(index));
    }
}

// A document that is no JSON fails when its reader asks for it, with the
// error a server's gives; those read ahead after it are never told.
TEST_P(NQReadingAheadTest, ADocumentThatCannotBeParsedFailsWhenAskedFor) {
    // Cut off in the middle of an object, so the document is present but parsing it fails.
    documents["extra5.panel.json"] = "{\"instance\": ";
    const Outcome expected = load(Source::Server);
    ASSERT_TRUE(expected.error);

    const Outcome outcome = load(GetParam());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.errorText(), expected.errorText());
    EXPECT_EQ(outcome.told, expected.told);
    ASSERT_FALSE(outcome.told.empty());
    // The broken document itself is not told: telling comes after successful parsing, so the list
    // stops at the panel before it.
    EXPECT_EQ(outcome.told.back(), "extra4.panel.json");
    EXPECT_FALSE(outcome.model);
}

TEST_P(NQReadingAheadTest, AMissingBusinessComponentFailsAsFromAServer) {
    documents.erase("customer.bc.json");
    const Outcome expected = load(Source::Server);
    ASSERT_TRUE(expected.error);

    const Outcome outcome = load(GetParam());
    // Comparing texts also covers a load that wrongly succeeds: it would give "(no error)", while
    // the server's load is known to have failed.
    EXPECT_EQ(outcome.errorText(), expected.errorText());
    EXPECT_EQ(outcome.told, expected.told);
}

// Cancelled while a panel is read, the load ends there: nothing told after
// it, neither model nor error.
TEST_P(NQReadingAheadTest, ACancelledLoadEndsAtTheDocumentBeingRead) {
    auto cancelAtExtra3 = [](NQTestLoadOperation& operation) {
        // The hook is kept in the operation it refers to, so it captures a plain reference, valid
        // as long as the hook exists. It is given the name without ".json", while the
        // notification's name includes it.
        operation.onReader = [&operation](const std::string& document) {
            if (document == "extra3.panel") {
                operation.cancel();
            }
        };
    };
    const Outcome expected = load(Source::Server, cancelAtExtra3);
    const Outcome outcome = load(GetParam(), cancelAtExtra3);
    // A cancelled load differs from a failed one by having no error, and from a finished one by
    // having no model, so both are checked.
    EXPECT_FALSE(outcome.error) << outcome.errorText();
    EXPECT_FALSE(outcome.model);
    EXPECT_EQ(outcome.told, expected.told);
    ASSERT_FALSE(outcome.told.empty());
    // The cancelled panel is still told, since its document had been read by the time its reader
    // ran; extra4 and those after it in the list are not.
    EXPECT_EQ(outcome.told.back(), "extra3.panel.json");
}

// Server is left out because each test already loads from it for comparison. The names must differ
// within the suite: a source added to the values without a case here would also be called
// "Package" and clash.
INSTANTIATE_TEST_SUITE_P(Sources, NQReadingAheadTest,
                         testing::Values(Source::Folder, Source::Bundle, Source::Package),
                         [](const testing::TestParamInfo<Source>& info) {
                             switch (info.param) {
                             case Source::Folder:
                                 return std::string("Folder");
                             case Source::Bundle:
                                 return std::string("Bundle");
                             default:
                                 return std::string("Package");
                             }
                         });

} // namespace
