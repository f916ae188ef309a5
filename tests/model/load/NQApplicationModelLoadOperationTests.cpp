// Whole loads: the package from a loopback server, the version and server-type
// documents, the reading order, the outcome in the context.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQDefaultApplication.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"

#include <cstdint>
#include <limits>
#include <mutex>

namespace {

// Runs one whole load at a time and keeps its context and operation for the checks. The package is
// zipped inside load(), so a test has to change `documents` before calling it.
class NQApplicationModelLoadOperationTest : public NQLoadTest {
protected:
    void SetUp() override {
        NQLoadTest::SetUp();
        documents = NQLoadFixtureDocuments();
        // The server gets its own copy of the version document, because a load asks for it even
        // when it has a package.
        serverFolder.write("nqmetadata/nqversion.json", documents["nqversion.json"]);
    }

    // Serves the package made from `documents` as "app.ios.nqqv" and runs one load.
    void load(std::optional<uint64_t> version = std::nullopt) {
        // A server the test has already made is kept, so its routes hold and a second load in the
        // same test uses it too.
        if (!server) {
            server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
        }
        // A test sets packageRouted when it routes the package itself, or when it wants the server
        // to have none.
        if (!packageRouted) {
            server->respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(documents));
        }
        run(NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith, version));
    }

    // Every run starts with a new context and a new operation, so nothing of an earlier outcome
    // stays in the checks.
    void run(std::shared_ptr<NQApplication> application) {
        context = std::make_shared<NQModelLoadOperationContext>(std::move(application));
        {
            // The lock covers the assignment alone. Held during start() as well, it would block a
            // server thread that calls cancelOperation in the middle of the load.
            std::scoped_lock lock(operationMutex);
            operation = std::make_shared<NQTestLoadOperation>(context);
        }
        // Has to be set before start(). Once a reader has run with the package in memory,
        // heldPackage stays true, even if a later reader finds it gone.
        operation->onReader = [this](const std::string& document) {
            heldPackage = heldPackage || operation->holdsPackage();
            if (onReader) {
                onReader(document);
            }
        };
        // The tests read the context straight after this call, so it must not return before the
        // load has ended.
        operation->start();
    }

    // Cancels the load's operation. The server's threads call it too, and may
    // still be inside it when the load has seen the cancellation and the
    // test ends: they hold the operation while they cancel it.
    void cancelOperation() {
        std::shared_ptr<NQTestLoadOperation> held;
        {
            // The pointer is copied under the lock and cancel() is called outside it, so no lock
            // is held while the operation reacts. The copy keeps the operation alive until then,
            // and a call before the first run does nothing.
            std::scoped_lock lock(operationMutex);
            held = operation;
        }
        if (held) {
            held->cancel();
        }
    }

    std::string errorText() const {
        return context->error() ? context->error()->localizedDescription() : std::string("(no error)");
    }

    // Cuts the 12 characters of "/nqmetadata/" from each path, so "/nqmetadata/app.ios.nqqv" reads
    // "app.ios.nqqv". It fits only paths that begin with that folder. The order of the requests is
    // kept.
    std::vector<std::string> requested() const {
        std::vector<std::string> names;
        for (const std::string& path : server->requestedPaths()) {
            names.push_back(path.substr(std::string("/nqmetadata/").size()));
        }
        return names;
    }

    // Compares the whole text, and also checks that a failed load leaves no model and has let go
    // of its package.
    void expectFailure(const std::string& text) {
        EXPECT_EQ(errorText(), text);
        EXPECT_EQ(context->applicationModel(), nullptr);
        EXPECT_FALSE(operation->holdsPackage());
    }

    std::map<std::string, std::string> documents;
    NQLoadTestFolder serverFolder;
    // Guards the replacement of `operation` against the server's threads.
    std::mutex operationMutex;
    std::unique_ptr<NQTestHTTPServer> server;
    bool packageRouted = false;
    std::shared_ptr<NQModelLoadOperationContext> context;
    std::shared_ptr<NQTestLoadOperation> operation;
    std::function<void(const std::string&)> onReader;
    // Whether the readers ran while the operation held its package in memory.
    bool heldPackage = false;
};

TEST_F(NQApplicationModelLoadOperationTest, LoadsFromThePackage) {
    load();
    ASSERT_FALSE(context->error()) << errorText();
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    // The numbers here come from the fixture documents; no version was given in the request.
    EXPECT_EQ(model->version(), 7u);
    EXPECT_EQ(model->serverType(), 15);
    EXPECT_EQ(model->minorVersion(), 3u);
    EXPECT_EQ(model->majorVersion(), 2u);
    EXPECT_NE(model->workWithForName("main"), nullptr);

    // The main entry point's package is tried first; the single documents come from the package.
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.ios.nqqv", "app.ios.nqqv", "nqversion.json"}));
    // They were read from the package held in memory, which went with the load.
    EXPECT_TRUE(heldPackage);
    EXPECT_FALSE(operation->holdsPackage());
    // Every start of the activity needs its stop, or the indicator would stay on after the load.
    EXPECT_EQ(activity->started, activity->stopped);
}

TEST_F(NQApplicationModelLoadOperationTest, TheMainEntryPointsPackageDecidesWhenItIsThere) {
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    // Routes the first package alone. The list of requests then shows that the second name is not
    // tried once the first has answered.
    server->respond("/nqmetadata/main.ios.nqqv", 200, NQMakeZip(documents));
    packageRouted = true;
    load();
    ASSERT_FALSE(context->error()) << errorText();
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.ios.nqqv", "nqversion.json"}));
    EXPECT_TRUE(heldPackage);
}

TEST_F(NQApplicationModelLoadOperationTest, AVersionInTheRequestSkipsTheVersionDocument) {
    // The 9 from the request wins over the 7 in the fixture's version document, which is not even
    // asked for.
    load(9);
    ASSERT_FALSE(context->error()) << errorText();
    EXPECT_EQ(context->applicationModel()->version(), 9u);
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.ios.nqqv", "app.ios.nqqv"}));
}

TEST_F(NQApplicationModelLoadOperationTest, AZeroVersionIsNoVersion) {
    // An optional holding 0 is treated like an empty one, so the version comes from the document
    // again.
    load(0);
    ASSERT_FALSE(context->error()) << errorText();
    EXPECT_EQ(context->applicationModel()->version(), 7u);
}

TEST_F(NQApplicationModelLoadOperationTest, AnInvalidServerURLFailsBeforeAnyRequest) {
    // None of the URLs points to this server. It is there to show that no request arrives.
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    // One URL has the wrong scheme, one has no host, and one is not set at all and appears as
    // empty text.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {"ftp://127.0.0.1/", "Invalid server base URL: 'ftp://127.0.0.1/'."},
        {"https:///path/", "Invalid server base URL: 'https:///path/'."},
        {std::nullopt, "Invalid server base URL: ''."},
    };
    for (const auto& [url, text] : cases) {
        run(NQMakeTestApplication(url, "Main", NQApplicationEntryPointType::WorkWith));
        expectFailure(text);
    }
    EXPECT_TRUE(server->requestedPaths().empty());
}

TEST_F(NQApplicationModelLoadOperationTest, APackageThatCannotBeReadFailsTheLoad) {
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    // Set without a route, so that load() adds none and the server answers that neither package is
    // there.
    packageRouted = true;
    load();
    expectFailure("The zipped metadata could not be loaded");
    ASSERT_NE(context->error()->underlyingError(), nullptr);
    // The outer text is the same for every download failure. Whether the package was not found has
    // to be read from the underlying error.
    EXPECT_TRUE(
        NQApplicationModelLoadOperation::isMetadataNotFoundError(*context->error()->underlyingError()));
    // No single document is read in place of the package.
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.ios.nqqv", "app.ios.nqqv"}));

    // The second load uses the same server. A status of 500 gives the same outer text as a package
    // that is not there.
    server->respond("/nqmetadata/app.ios.nqqv", 500, "boom");
    load();
    expectFailure("The zipped metadata could not be loaded");
}

TEST_F(NQApplicationModelLoadOperationTest, ABrokenServerFailsTheLoad) {
    // Garbage, a connection closed without an answer, one closed in the middle of the body.
    for (std::string answer : {std::string("\x01\x02garbage\xff\xfe not http\r\n\r\n"), std::string(),
                               std::string("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nPK\x03\x04")}) {
        NQTestGarbageServer garbage(answer);
        // Calls run() directly, because load() would use the regular test server in place of this
        // one.
        run(NQMakeTestApplication(garbage.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
        expectFailure("The zipped metadata could not be loaded");
        ASSERT_NE(context->error()->underlyingError(), nullptr);
        // A broken connection must not count as "not found", which would tell the caller that the
        // server answered.
        EXPECT_FALSE(
            NQApplicationModelLoadOperation::isMetadataNotFoundError(*context->error()->underlyingError()));
    }
    // Checked after three failed loads: the activity has to stop on the error path too.
    EXPECT_EQ(activity->started, activity->stopped);
}

TEST_F(NQApplicationModelLoadOperationTest, APackageThatIsNoZipFailsTheLoad) {
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    // The status is 200, so the download succeeds and the failure comes from unzipping, with a
    // text of its own.
    server->respond("/nqmetadata/app.ios.nqqv", 200, "not a zip at all");
    packageRouted = true;
    load();
    expectFailure("Could not unzip metadata file.");
}

// Each case changes the package's documents or the server's version document.
struct VersionAndTypeCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores and must be
    // unique.
    std::string name;
    // A value replaces or adds the document; an empty optional removes it from the package.
    std::map<std::string, std::optional<std::string>> packageDocuments;
    // Has three states: an empty outer optional leaves the server's document as it is, an empty
    // inner one deletes it, and a text replaces it.
    std::optional<std::optional<std::string>> serverVersionDocument;
    std::string text; // empty: the load succeeds
};

// GoogleTest finds this function through the argument's type and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const VersionAndTypeCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class NQVersionAndServerTypeTest : public NQApplicationModelLoadOperationTest,
                                   public testing::WithParamInterface<VersionAndTypeCase> {};

TEST_P(NQVersionAndServerTypeTest, Loads) {
    // Has to come before load(), which zips the documents.
    for (const auto& [name, contents] : GetParam().packageDocuments) {
        if (contents) {
            documents[name] = *contents;
        } else {
            documents.erase(name);
        }
    }
    if (GetParam().serverVersionDocument) {
        // The outer optional is known to hold something here; this asks about the inner one.
        if (*GetParam().serverVersionDocument) {
            serverFolder.write("nqmetadata/nqversion.json", **GetParam().serverVersionDocument);
        } else {
            std::filesystem::remove(serverFolder.path() / "nqmetadata" / "nqversion.json");
        }
    }
    load();
    if (GetParam().text.empty()) {
        EXPECT_FALSE(context->error()) << errorText();
        EXPECT_NE(context->applicationModel(), nullptr);
    } else {
        expectFailure(GetParam().text);
    }
}

// In the third place, {} leaves the outer optional empty and so keeps the server's document, while
// std::optional<std::string>() fills the outer one with an empty inner one and so deletes it.
// Server types 12 and 41 load; 0, 13, 42 and -1 are refused, and so is "15" as a string, although
// the number 15 loads from the fixture. For the version, the number 3, the string "0" and the
// string "3x" all count as no version.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQVersionAndServerTypeTest,
    testing::Values(
        VersionAndTypeCase{"ServerType12", {{"appid.json", R"({"servertype": 12})"}}, {}, ""},
        VersionAndTypeCase{"ServerType41", {{"appid.json", R"({"servertype": 41})"}}, {}, ""},
        VersionAndTypeCase{
            "ServerType0", {{"appid.json", R"({"servertype": 0})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{
            "ServerType13", {{"appid.json", R"({"servertype": 13})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{
            "ServerType42", {{"appid.json", R"({"servertype": 42})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{
            "ServerTypeNegative", {{"appid.json", R"({"servertype": -1})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{
            "ServerTypeString", {{"appid.json", R"({"servertype": "15"})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{"ServerTypeMissing", {{"appid.json", R"({})"}}, {}, "Unknown server type."},
        VersionAndTypeCase{
            "NoAppid", {{"appid.json", std::nullopt}}, {}, "The metadata appid could not be loaded"},
        VersionAndTypeCase{"VersionNumber",
                           {},
                           std::optional<std::string>(R"({"version": 3})"),
                           "Application version is required"},
        VersionAndTypeCase{"VersionZero",
                           {},
                           std::optional<std::string>(R"({"version": "0"})"),
                           "Application version is required"},
        VersionAndTypeCase{"VersionNotANumber",
                           {},
                           std::optional<std::string>(R"({"version": "3x"})"),
                           "Application version is required"},
        // With a package, the server's version document is required.
        VersionAndTypeCase{"NoServerVersion",
                           {},
                           std::optional<std::string>(),
                           "The metadata nqversion could not be loaded"}),
    [](const testing::TestParamInfo<VersionAndTypeCase>& info) { return info.param.name; });

TEST_F(NQApplicationModelLoadOperationTest, AFaultInsideADocumentNamesTheProcessingPath) {
    // Valid JSON of the wrong shape. The error's second line names the document without ".json",
    // and no path follows because the fault lies at its root.
    documents["detail.panel.json"] = R"({"instance": 1})";
    load();
    expectFailure("Expected an instance.\nat detail.panel");
}

TEST_F(NQApplicationModelLoadOperationTest, AnExceptionInAReaderEndsTheLoadWithItsReason) {
    // The exception is thrown from inside the load's reading. The operation has to catch it, or it
    // would leave start() and end the test.
    onReader = [](const std::string& document) {
        if (document == "detail.panel") {
            throw std::runtime_error("reader failed");
        }
    };
    load();
    ASSERT_TRUE(context->error());
    EXPECT_TRUE(context->error()->isModelError());
    // The exception's what() text becomes the developer description.
    EXPECT_EQ(context->error()->developerDescription(), "reader failed");
    EXPECT_EQ(context->applicationModel(), nullptr);
    EXPECT_FALSE(operation->holdsPackage());
}

TEST_F(NQApplicationModelLoadOperationTest, AContextWithAnErrorIsNotLoadedAgain) {
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    // The context is made by hand, because run() would start the operation before the error could
    // be set.
    context = std::make_shared<NQModelLoadOperationContext>(
        NQMakeTestApplication(server->baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    context->setError(NQError::defaultNQErrorWithDeveloperDescription("earlier"));
    // A local operation of the class under test, which hides the fixture's member of the same
    // name.
    auto operation = std::make_shared<NQApplicationModelLoadOperation>(context);
    operation->start();
    EXPECT_EQ(context->error()->developerDescription(), "earlier");
    EXPECT_TRUE(server->requestedPaths().empty());
}

// Cancelling at a step ends the load with neither model nor error, and the
// package goes with it.
class NQLoadCancellationTest : public NQApplicationModelLoadOperationTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(NQLoadCancellationTest, LeavesNeitherModelNorError) {
    const std::string step = GetParam();
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    const std::string package = NQMakeZip(documents);
    // Runs on the server's side and cancels before the answer goes out, so the package reaches an
    // operation that is already cancelled.
    server->route("/nqmetadata/app.ios.nqqv", [this, step, package](const NQTestHTTPRequest&) {
        if (step == "app.ios.nqqv") {
            cancelOperation();
        }
        return NQTestResponse(200, package);
    });
    server->route("/nqmetadata/nqversion.json",
                  [this, step, version = documents["nqversion.json"]](const NQTestHTTPRequest&) {
                      if (step == "nqversion.json") {
                          cancelOperation();
                      }
                      return NQTestResponse(200, version);
                  });
    // Keeps load() from replacing the route above with one that does not cancel.
    packageRouted = true;
    // Covers the steps inside the package, "main.ww" and "detail.panel", which cause no request
    // and so cannot be cancelled from a route.
    onReader = [&](const std::string& document) {
        if (document == step) {
            cancelOperation();
        }
    };
    load();
    // Cancellation shows in the context as neither outcome, so a caller must not take "no error"
    // to mean that there is a model.
    EXPECT_FALSE(context->error()) << errorText();
    EXPECT_EQ(context->applicationModel(), nullptr);
    EXPECT_FALSE(operation->holdsPackage());
}

INSTANTIATE_TEST_SUITE_P(Steps, NQLoadCancellationTest,
                         testing::Values("app.ios.nqqv", "nqversion.json", "main.ww", "detail.panel"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names cannot hold dots, so "main.ww" becomes "main_ww".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(NQApplicationModelLoadOperationTest, CancellingDuringASlowDownloadEndsIt) {
    server = std::make_unique<NQTestHTTPServer>(serverFolder.path());
    server->respondSlowly("/nqmetadata/main.ios.nqqv");
    packageRouted = true;
    // Would answer if the load went on to the second package; the list of requests at the end
    // shows that it does not.
    server->route("/nqmetadata/app.ios.nqqv", [](const NQTestHTTPRequest&) { return NQTestResponse(200); });
    // load() keeps the test's thread busy until the end, so the cancellation has to come from
    // another one. The server is created beforehand because this thread reads it at once.
    std::thread canceller([&] {
        // Waiting for the request makes sure that the operation exists and that the download has
        // begun.
        while (server->requestCount("/nqmetadata/main.ios.nqqv") == 0) {
            std::this_thread::yield();
        }
        cancelOperation();
    });
    load();
    // Joined before the checks, and before the thread object goes: destroying a thread that is
    // still joinable ends the program.
    canceller.join();
    EXPECT_FALSE(context->error()) << errorText();
    EXPECT_EQ(context->applicationModel(), nullptr);
    EXPECT_EQ(requested(), (std::vector<std::string>{"main.ios.nqqv"}));
}

// The embedded application of a bundle that holds its metadata.
class NQEmbeddedApplicationLoadTest : public NQApplicationModelLoadOperationTest {
protected:
    void SetUp() override {
        // The base set-up fills `documents`, which the next step writes into the bundle's folder.
        NQApplicationModelLoadOperationTest::SetUp();
        bundleFolder.writeAll(documents);
        bundleFolder.write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>NQDefaultServerMainEntryPoint</key><string>15cf49b5-fc38-4899-91b5-395d02d79889-Main</string>
</dict></plist>)");
        // The bundle is opened once its files are in place. Both scopes are optionals so that they
        // can be built here and not with the fixture.
        mainBundle.emplace(NQBundle::bundleWithPath(bundleFolder.path()).value());
        computedValues.emplace();
    }

    // Declared first and so destroyed last: the folder outlives the scope that makes it the main
    // bundle.
    NQLoadTestFolder bundleFolder;
    std::optional<NQScopedMainBundle> mainBundle;
    std::optional<NQScopedComputedValues> computedValues;
};

TEST_F(NQEmbeddedApplicationLoadTest, IsReadFromTheBundleWithoutServer) {
    // No server URL is given here, so the documents can come from the main bundle alone.
    auto application = std::make_shared<NQDefaultApplication>();
    application->setEntryPoints({std::make_shared<NQApplicationEntryPoint_WorkWith>("Main", NQValue())});
    run(application);
    ASSERT_FALSE(context->error()) << errorText();
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->version(), 7u);
    EXPECT_EQ(model->serverType(), 15);
    // Masking first ignores the other flags, so the check holds whatever else is set.
    EXPECT_EQ(model->modelFlags() & NQApplicationModel::embeddedApplicationModelFlag,
              NQApplicationModel::embeddedApplicationModelFlag);
    // The model still has a base URL, a placeholder that names no server.
    EXPECT_EQ(model->serverBaseUrl()->absoluteString(), "about:blank");
    // Nothing is downloaded, so the activity must not even start.
    EXPECT_EQ(activity->started, 0);
}

TEST_F(NQEmbeddedApplicationLoadTest, AnotherApplicationWithAllVersionBitsStillNeedsItsServer) {
    // The largest 64-bit number has every bit set. That alone must not make an application count
    // as embedded: without a server URL this one fails like any other.
    run(NQMakeTestApplication(std::nullopt, "Main", NQApplicationEntryPointType::WorkWith,
                              std::numeric_limits<uint64_t>::max()));
    expectFailure("Invalid server base URL: ''.");
}

} // namespace
