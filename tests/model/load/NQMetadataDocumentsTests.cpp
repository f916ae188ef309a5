/*
 * Checks how a load operation turns one metadata document into a value, an absent value or an
 * error, and what it logs on the way. A parameterised fixture puts the same documents behind a
 * server, in a plain folder and in the main bundle, and runs the shared expectations against each
 * place. Tests that script the server, cancel the operation or look at error details use the plain
 * fixture. The inherited fixture supplies the logger, the activity counts and the
 * developer-information switch that these tests read or change. The mode and not-found tables call
 * static functions and need no fixture.
 */
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/net/NQURLErrors.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"

namespace {

std::shared_ptr<NQApplicationModelLoadOperation> makeOperation() {
    return std::make_shared<NQApplicationModelLoadOperation>(
        std::make_shared<NQModelLoadOperationContext>(nullptr));
}

// The folder name is appended as it is, so the server's base URL must already end in a slash.
NQURL metadataURL(const std::string& serverBaseURL) {
    return *NQURL::URLWithString(serverBaseURL + "nqmetadata/");
}

// Where a test's documents are read: a server folder, an unzip folder, the bundle.
enum class BaseKind { Server, UnzipFolder, Bundle };

class NQMetadataDocumentsTest : public NQLoadTest {};

// Runs each TEST_P once per BaseKind. `server` stays null for the folder and the bundle, so tests
// use it as the condition for checking requests.
class NQMetadataDocumentsBaseTest : public NQMetadataDocumentsTest,
                                    public testing::WithParamInterface<BaseKind> {
protected:
    void SetUp() override {
        // The inherited SetUp turns developer information on. Without this call, the checks on
        // descriptions and underlying errors would depend on the switch's previous value.
        NQMetadataDocumentsTest::SetUp();
        std::map<std::string, std::string> documents = NQLoadFixtureDocuments();
        // The file exists but does not parse, which keeps a broken document apart from a missing
        // one.
        documents["broken.json"] = "{\"not\": json";
        switch (GetParam()) {
        case BaseKind::Server:
            // The documents go one level down because the URL names that subfolder of the served
            // root. The other two cases write them straight into the folder.
            folder.writeAll(documents, "nqmetadata");
            server = std::make_unique<NQTestHTTPServer>(folder.path());
            base = metadataURL(server->baseURL());
            break;
        case BaseKind::UnzipFolder:
            folder.writeAll(documents);
            base = folder.fileURL();
            break;
        case BaseKind::Bundle:
            folder.writeAll(documents);
            // `base` keeps its default value here, so the documents can be reached only through
            // the main bundle, which is replaced while this member lives.
            mainBundle.emplace(NQBundle::bundleWithPath(folder.path()).value());
            break;
        }
    }

    // Members are destroyed in reverse order: the server and the bundle replacement go before the
    // folder they read from is deleted.
    NQLoadTestFolder folder;
    std::optional<NQScopedMainBundle> mainBundle;
    std::unique_ptr<NQTestHTTPServer> server;
    NQMetadataBase base;
    std::shared_ptr<NQApplicationModelLoadOperation> operation = makeOperation();
};

TEST_P(NQMetadataDocumentsBaseTest, ReadsADocumentByNameAndSuffix) {
    // Name, suffix and extension are joined, so this reads "main.ww.json"; without a suffix, the
    // second fetch reads "appid.json".
    NQResult<NQValue> document = operation->getMetadataFrom(base, "main", ".ww");
    ASSERT_TRUE(document.has_value()) << document.error().description();
    EXPECT_EQ((*document)["instance"]["instanceProperties"]["@AppTitle"].stringView(), "Fixture");

    NQResult<NQValue> unsuffixed = operation->getMetadataFrom(base, "appid", std::nullopt);
    ASSERT_TRUE(unsuffixed.has_value());
    EXPECT_EQ((*unsuffixed)["servertype"].asInt64(), 15);
}

TEST_P(NQMetadataDocumentsBaseTest, AnOptionalSuffixFallsBackToTheNameAlone) {
    // The last argument makes the suffix optional. Here "main.ios.json" exists, so its content
    // wins over any unsuffixed document.
    NQResult<NQValue> suffixed = operation->getMetadataFrom(base, "main", ".ios", true, true);
    ASSERT_TRUE(suffixed.has_value());
    EXPECT_EQ((*suffixed)["minor"].stringView(), "3");

    NQResult<NQValue> fallback = operation->getMetadataFrom(base, "nqversion", ".ios", true, true);
    ASSERT_TRUE(fallback.has_value()) << fallback.error().description();
    EXPECT_EQ((*fallback)["version"].stringView(), "7");
    // Two fetches make three requests: the first stops at its suffixed file, and the second tries
    // "nqversion.ios.json" before "nqversion.json". Comparing the whole list also proves that a
    // suffixed hit causes no further request.
    if (server) {
        EXPECT_EQ(server->requestedPaths(),
                  (std::vector<std::string>{"/nqmetadata/main.ios.json", "/nqmetadata/nqversion.ios.json",
                                            "/nqmetadata/nqversion.json"}));
    }
}

TEST_P(NQMetadataDocumentsBaseTest, AMissingDocumentIsAbsentWhenOptionalAndAnErrorWhenRequired) {
    // With the fourth argument false, a missing document is a success holding an absent value, so
    // has_value() alone does not prove that there was a document.
    NQResult<NQValue> optional = operation->getMetadataFrom(base, "missing", ".bc", false, false);
    ASSERT_TRUE(optional.has_value());
    EXPECT_TRUE(optional->isAbsent());

    NQResult<NQValue> required = operation->getMetadataFrom(base, "missing", ".bc");
    // A document is required unless the caller says otherwise. The outer error names the document,
    // while the cause that counts as not found sits beneath it.
    ASSERT_FALSE(required.has_value());
    EXPECT_TRUE(required.error().isModelError());
    EXPECT_EQ(required.error().localizedDescription(), "The metadata missing could not be loaded");
    // This must be an ASSERT, because the next check dereferences the pointer.
    ASSERT_NE(required.error().underlyingError(), nullptr);
    EXPECT_TRUE(
        NQApplicationModelLoadOperation::isMetadataNotFoundError(*required.error().underlyingError()));
    EXPECT_TRUE(logger->contains("Error loading metadata: missing"));
}

TEST_P(NQMetadataDocumentsBaseTest, ADocumentThatIsNoJSONIsAnErrorEvenWhenOptional) {
    // Optional forgives absence only: a file that is found but cannot be parsed still fails, and
    // its error must not pass for not found.
    NQResult<NQValue> document = operation->getMetadataFrom(base, "broken", std::nullopt, false, false);
    ASSERT_FALSE(document.has_value());
    EXPECT_FALSE(NQApplicationModelLoadOperation::isMetadataNotFoundError(document.error()));
    EXPECT_NE(document.error().localizedDescription().find("broken.json"), std::string::npos)
        << document.error().description();
}

TEST_P(NQMetadataDocumentsBaseTest, ANameThatWouldLeaveTheMetadataFolderIsRefused) {
    // "nqmetadata/../main" would lead back into the folder and is refused all the same, so the
    // form of the name decides, not where it ends up. The last name needs its explicit length, or
    // the string would stop at the null character and test plain "a".
    for (const std::string& name : std::vector<std::string>{"../main", "nqmetadata/../main", "a/b", "..", ".",
                                                            "", "a\\b", std::string("a\0b", 3)}) {
        // The fetch is optional on purpose: a refusal treated as not found would come back as a
        // success and fail the next check.
        NQResult<NQValue> document = operation->getMetadataFrom(base, name, ".ww", false, false);
        ASSERT_FALSE(document.has_value()) << name;
        EXPECT_TRUE(document.error().isModelError());
        EXPECT_FALSE(NQApplicationModelLoadOperation::isMetadataNotFoundError(document.error()));
    }
    // The refusal comes before any request is sent.
    if (server) {
        EXPECT_TRUE(server->requestedPaths().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, NQMetadataDocumentsBaseTest,
                         testing::Values(BaseKind::Server, BaseKind::UnzipFolder, BaseKind::Bundle),
                         [](const testing::TestParamInfo<BaseKind>& info) {
                             // GoogleTest ends each test's name with this text, so the texts must
                             // differ from one another.
                             switch (info.param) {
                             case BaseKind::Server:
                                 return "Server";
                             case BaseKind::UnzipFolder:
                                 return "UnzipFolder";
                             case BaseKind::Bundle:
                                 return "Bundle";
                             }
                             // The three cases above all return; this line gives the lambda a
                             // result on the path after the switch.
                             return "";
                         });

TEST_F(NQMetadataDocumentsTest, NamesWithURLCharactersStayInsideTheMetadataFolder) {
    NQTestHTTPServer server;
    const NQURL base = metadataURL(server.baseURL());
    // Put into a URL unescaped, "?" would start a query, "#" would start a fragment that is not
    // sent, and "%2e%2e" would decode to "..".
    for (std::string name : {"a?b", "a#b", "%2e%2e", "c:d", "x y"}) {
        // The server has no documents, so success here means an absent optional document. The
        // recorded paths below are the real check.
        EXPECT_TRUE(makeOperation()->getMetadataFrom(base, name, std::nullopt, false, false).has_value())
            << name;
    }
    EXPECT_EQ(
        server.requestedPaths(),
        (std::vector<std::string>{"/nqmetadata/a?b.json", "/nqmetadata/a#b.json", "/nqmetadata/%2e%2e.json",
                                  "/nqmetadata/c:d.json", "/nqmetadata/x y.json"}));
}

TEST_F(NQMetadataDocumentsTest, AServerFaultIsAnErrorEvenForAnOptionalDocument) {
    NQTestHTTPServer server;
    // A 500 answer is not absence, so the optional flag does not turn it into a success.
    server.respond("/nqmetadata/failing.json", 500, "boom");
    NQResult<NQValue> failing = makeOperation()->getMetadataFrom(metadataURL(server.baseURL()), "failing",
                                                                 std::nullopt, false, false);
    ASSERT_FALSE(failing.has_value());
    EXPECT_EQ(failing.error().localizedDescription(), "The metadata failing could not be loaded");
    ASSERT_NE(failing.error().underlyingError(), nullptr);
    EXPECT_EQ(failing.error().underlyingError()->domain(), NQURLErrorDomain);

    NQTestGarbageServer garbage;
    NQResult<NQValue> garbled =
        makeOperation()->getMetadataFrom(metadataURL(garbage.baseURL()), "appid", std::nullopt, false, false);
    ASSERT_FALSE(garbled.has_value());
    EXPECT_EQ(garbled.error().localizedDescription(), "The metadata appid could not be loaded");
    // Both fetches fail, and each start must still be matched by a stop.
    EXPECT_EQ(activity->started, activity->stopped);
}

TEST_F(NQMetadataDocumentsTest, TheActivityIndicatorRunsOncePerServerFetchOnly) {
    NQLoadTestFolder folder;
    folder.writeAll(NQLoadFixtureDocuments(), "nqmetadata");
    NQTestHTTPServer server(folder.path());
    auto operation = makeOperation();
    ASSERT_TRUE(operation->getMetadataFrom(metadataURL(server.baseURL()), "appid", std::nullopt).has_value());
    ASSERT_FALSE(
        operation->getMetadataFrom(metadataURL(server.baseURL()), "missing", std::nullopt).has_value());
    // One fetch succeeded and one found nothing; both count, which gives 2.
    EXPECT_EQ(activity->started, 2);
    EXPECT_EQ(activity->stopped, 2);

    // Reads the same document through a file URL, which must leave the count at 2.
    ASSERT_TRUE(operation
                    ->getMetadataFrom(NQURL::fileURLWithPath(folder.path() / "nqmetadata", true), "appid",
                                      std::nullopt)
                    .has_value());
    EXPECT_EQ(activity->started, 2);
}

TEST_F(NQMetadataDocumentsTest, ACancelledOperationFetchesNothing) {
    NQTestHTTPServer server;
    auto operation = makeOperation();
    // Cancelled before the fetch, the operation answers with an absent value and no error,
    // although the document is required.
    operation->cancel();
    NQResult<NQValue> document =
        operation->getMetadataFrom(metadataURL(server.baseURL()), "appid", std::nullopt);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->isAbsent());
    EXPECT_TRUE(server.requestedPaths().empty());
}

// Cancels while the request is being answered. The answer is a 200 with valid JSON, so the absent
// result can come only from the cancellation being noticed after the read.
TEST_F(NQMetadataDocumentsTest, ACancellationDuringTheReadLeavesTheDocumentUnparsed) {
    NQTestHTTPServer server;
    auto operation = makeOperation();
    // The server's thread holds the operation while it cancels it.
    server.route("/nqmetadata/appid.json",
                 [weakOperation = std::weak_ptr(operation)](const NQTestHTTPRequest&) {
                     // The server keeps this handler, so a strong pointer in it would keep the
                     // operation alive as long as the handler.
                     if (auto held = weakOperation.lock()) {
                         held->cancel();
                     }
                     return NQTestResponse(200, "{\"servertype\": 15}");
                 });
    NQResult<NQValue> document =
        operation->getMetadataFrom(metadataURL(server.baseURL()), "appid", std::nullopt);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->isAbsent());
}

TEST_F(NQMetadataDocumentsTest, MetadataErrorsCarryTheirDetailsOnlyWithDeveloperInformation) {
    const NQValue entry =
        NQValue::dictionary({{"Name", NQValue::string("x")}, {"Secret", NQValue::string("pw=1")}});

    NQError shown = NQApplicationModelLoadOperation::debugErrorInMetadata(entry, std::string("Wrong Type."));
    EXPECT_EQ(shown.domain(), NQModelErrorDomain);
    EXPECT_EQ(shown.code(), 0);
    EXPECT_EQ(shown.localizedDescription(), "Wrong Type.");
    // The size is asserted first because the next lines index into the list.
    ASSERT_EQ(logger->lines().size(), 1u);
    // A dictionary is logged by its keys alone; the loop at the end checks that the value "pw=1"
    // appears in no line.
    EXPECT_EQ(logger->lines()[0].message, "Error loading metadata: {\"Name\", \"Secret\"}");
    EXPECT_EQ(logger->lines()[0].type, 0);
    EXPECT_EQ(logger->lines()[0].level, 2);

    // With the switch off, the description moves from the error to the log: the error keeps just
    // its domain and code.
    NQUtilities::setShowDeveloperInfo(false);
    NQError hidden =
        NQApplicationModelLoadOperation::debugErrorInMetadata(NQValue(), std::string("Wrong Type."));
    EXPECT_EQ(hidden.domain(), NQModelErrorDomain);
    EXPECT_EQ(hidden.code(), 0);
    EXPECT_TRUE(hidden.userInfo().isAbsent());
    EXPECT_FALSE(hidden.hasUserInfoLocalizedDescription());
    ASSERT_EQ(logger->lines().size(), 2u);
    EXPECT_NE(logger->lines()[1].message.find("ERROR: "), std::string::npos);
    EXPECT_NE(logger->lines()[1].message.find("Wrong Type."), std::string::npos);

    for (const auto& line : logger->lines()) {
        EXPECT_EQ(line.message.find("pw=1"), std::string::npos);
    }
}

TEST_F(NQMetadataDocumentsTest, WithDeveloperInformationHiddenAFetchErrorCarriesNoDetails) {
    // Same missing document as in the required case, but the error now has no underlying cause, so
    // not found can no longer be told from it. The log line stays.
    NQUtilities::setShowDeveloperInfo(false);
    NQTestHTTPServer server;
    NQResult<NQValue> document =
        makeOperation()->getMetadataFrom(metadataURL(server.baseURL()), "missing", ".bc");
    ASSERT_FALSE(document.has_value());
    EXPECT_EQ(document.error().domain(), NQModelErrorDomain);
    EXPECT_EQ(document.error().code(), 0);
    EXPECT_TRUE(document.error().userInfo().isAbsent());
    EXPECT_EQ(document.error().underlyingError(), nullptr);
    EXPECT_TRUE(logger->contains("Error loading metadata: missing"));
}

TEST_F(NQMetadataDocumentsTest, ErrorsWithoutDescriptionHaveNoUserInformation) {
    // A missing description is not filled in, even with developer information on. A string is
    // logged as its own text, unlike a dictionary.
    NQError error =
        NQApplicationModelLoadOperation::debugErrorInMetadata(NQValue::string("doc"), std::nullopt);
    EXPECT_TRUE(error.isModelError());
    EXPECT_FALSE(error.hasUserInfoLocalizedDescription());
    EXPECT_TRUE(logger->contains("Error loading metadata: doc"));
}

TEST(NQMetadataDocuments, WorkWithModes) {
    // Each recognised name gives its own bit, from 1 to 16. Matching is by exact case and by text,
    // so "edit", an empty string, the integer 16 and an absent value all fall back to 1, the value
    // of "View".
    const std::vector<std::pair<NQValue, uint8_t>> cases{
        {NQValue::string("View"), 1},   {NQValue::string("Insert"), 2}, {NQValue::string("Update"), 4},
        {NQValue::string("Delete"), 8}, {NQValue::string("Edit"), 16},  {NQValue::string("edit"), 1},
        {NQValue::string(""), 1},       {NQValue::integer(16), 1},      {NQValue(), 1},
    };
    for (const auto& [value, mode] : cases) {
        EXPECT_EQ(NQApplicationModelLoadOperation::wwModeFromValue(value), mode) << value.description();
    }
}

TEST(NQMetadataDocuments, RuntimeModes) {
    // "Edit" has no mode of its own here and becomes Update, whereas the table above gives it 16.
    // Unrecognised input falls back to View.
    const std::vector<std::pair<NQValue, NQMode>> cases{
        {NQValue::string("View"), NQMode::View},     {NQValue::string("Insert"), NQMode::Insert},
        {NQValue::string("Update"), NQMode::Update}, {NQValue::string("Delete"), NQMode::Delete},
        {NQValue::string("Edit"), NQMode::Update},   {NQValue::string("EDIT"), NQMode::View},
        {NQValue::integer(4), NQMode::View},         {NQValue(), NQMode::View},
    };
    for (const auto& [value, mode] : cases) {
        EXPECT_EQ(NQApplicationModelLoadOperation::modeFromValue(value), mode) << value.description();
    }
}

TEST(NQMetadataDocuments, NotFoundErrors) {
    // Domain and code must both match: 256 and 260 count but 257 between them does not, so this is
    // a set of codes and not a range. The words "not found" in a description have no effect.
    EXPECT_TRUE(NQApplicationModelLoadOperation::isMetadataNotFoundError(NQError(NQCocoaErrorDomain, 256)));
    EXPECT_TRUE(NQApplicationModelLoadOperation::isMetadataNotFoundError(NQError(NQCocoaErrorDomain, 260)));
    EXPECT_FALSE(NQApplicationModelLoadOperation::isMetadataNotFoundError(NQError(NQCocoaErrorDomain, 257)));
    EXPECT_FALSE(NQApplicationModelLoadOperation::isMetadataNotFoundError(NQError(NQURLErrorDomain, 260)));
    EXPECT_FALSE(NQApplicationModelLoadOperation::isMetadataNotFoundError(
        NQError::defaultNQErrorWithDeveloperDescription("not found")));
}

} // namespace
