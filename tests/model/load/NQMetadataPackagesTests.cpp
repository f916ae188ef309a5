// Signed metadata packages: which packages are tried, where they are stored,
// what a package may hold, and the signature of a mini-program's package.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "NQObjectsModel/application/NQMiniAppInformation.h"
#include "NQObjectsModel/application/NQMiniAppProgramId.h"
#include "NQObjectsModel/application/NQMiniProgramApplication.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "support/NQScopedLibraryState.h"
#include "support/NQScopedPlatformState.h"
#include "support/NQTestHTTPServer.h"

#include <algorithm>
#include <unistd.h>

namespace {

// Keeps the order of the URLs, so comparing the result with a list also checks which package comes
// first.
std::vector<std::string> absoluteStrings(const std::vector<NQURL>& urls) {
    std::vector<std::string> strings;
    for (const NQURL& url : urls) {
        strings.push_back(url.absoluteString());
    }
    return strings;
}

class NQMetadataPackagesTest : public NQLoadTest {
protected:
    // Gives each call an operation with a context of its own, so nothing carries over between two
    // operations of one test. The application may be null for calls that do not look at it.
    std::shared_ptr<NQApplicationModelLoadOperation>
    operationFor(std::shared_ptr<NQApplication> application) {
        return std::make_shared<NQApplicationModelLoadOperation>(
            std::make_shared<NQModelLoadOperationContext>(std::move(application)));
    }
};

// The entry point's name is lower-cased in the file name: MainMenu gives mainmenu.ios.nqqv. The
// common package app.ios.nqqv follows it.
TEST_F(NQMetadataPackagesTest, TheEntryPointsPackageComesBeforeTheCommonOne) {
    const NQURL base = *NQURL::URLWithString("https://example.com/app/nqmetadata/");
    auto operation = operationFor(
        NQMakeTestApplication("https://example.com/app/", "MainMenu", NQApplicationEntryPointType::Menu));
    EXPECT_EQ(absoluteStrings(operation->zipFileURLsFromApplication(
                  operation->modelLoadContext()->applicationToLoad(), base)),
              (std::vector<std::string>{"https://example.com/app/nqmetadata/mainmenu.ios.nqqv",
                                        "https://example.com/app/nqmetadata/app.ios.nqqv"}));

    // A name that is no path segment gives no URL of its own.
    auto unsafe = operationFor(
        NQMakeTestApplication("https://example.com/app/", "../Main", NQApplicationEntryPointType::WorkWith));
    // "../Main" is left out of the list without failing the call, so the common package can still
    // be tried.
    EXPECT_EQ(absoluteStrings(
                  unsafe->zipFileURLsFromApplication(unsafe->modelLoadContext()->applicationToLoad(), base)),
              (std::vector<std::string>{"https://example.com/app/nqmetadata/app.ios.nqqv"}));
}

TEST_F(NQMetadataPackagesTest, PackageFileNames) {
    // No application is needed, because the file name is worked out from the URL alone.
    auto operation = operationFor(nullptr);
    // A final ".nqqv" is dropped, and then a platform part such as ".ios" or ".ios2". Other
    // endings stay: pkg.zip keeps its extension and a.b.nqqv gives "a.b". The query takes no part,
    // so "?v=2" changes nothing.
    const std::vector<std::pair<std::string, std::string>> names{
        {"https://x/m/main.ios.nqqv", "main"},   {"https://x/m/app.ios.nqqv", "app"},
        {"https://x/m/pkg.nqqv", "pkg"},         {"https://x/m/pkg.ios2.nqqv", "pkg"},
        {"https://x/m/pkg.zip", "pkg.zip"},      {"https://x/m/pkg.ios", "pkg"},
        {"https://x/m/pkg.ios.nqqv?v=2", "pkg"}, {"https://x/m/a.b.nqqv", "a.b"},
    };
    for (const auto& [url, name] : names) {
        NQResult<std::string> fileName = operation->zipFileNameFromURL(*NQURL::URLWithString(url));
        ASSERT_TRUE(fileName.has_value()) << url;
        EXPECT_EQ(*fileName, name) << url;
    }
    // What is left after stripping must be usable as one file name. "..nqqv" leaves ".",
    // "%2e%2e.ios.nqqv" decodes to "..", "a%2Fb.nqqv" decodes to "a/b", and the last URL has no
    // file name at all.
    for (std::string url :
         {"https://x/m/..nqqv", "https://x/m/%2e%2e.ios.nqqv", "https://x/m/a%2Fb.nqqv", "https://x/"}) {
        EXPECT_FALSE(operation->zipFileNameFromURL(*NQURL::URLWithString(url)).has_value()) << url;
    }
}

// A package whose entries would reach outside its folder is refused whole.
struct BadPackageCase {
    std::string name;
    // Its name must contain the word MARKER, which the test replaces with a name of its own.
    NQTestZipEntry entry;
    // A part of the underlying error's text, not the whole of it.
    std::string reason;
};

void PrintTo(const BadPackageCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

const std::string kNotPlainName = "is not a plain name inside the package folder.";

class NQBadPackageTest : public NQMetadataPackagesTest, public testing::WithParamInterface<BadPackageCase> {};

// Serves a package of good documents with one bad entry at the end, then checks the error, its
// cause, the operation's state and the file system in turn.
TEST_P(NQBadPackageTest, IsRefusedAndNothingIsWritten) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    // The fixture's documents go in first, so the bad entry is the one thing that sets this
    // package apart from one that loads. It also means that "main" would be found below if the
    // good entries were kept.
    std::vector<NQTestZipEntry> entries;
    for (const auto& [name, contents] : NQLoadFixtureDocuments()) {
        entries.push_back({name, contents});
    }
    // A copy, since the parameter is shared and constant and the name is changed here.
    NQTestZipEntry bad = GetParam().entry;
    // The process id keeps test processes running at the same time from seeing each other's files:
    // with id 123 the name is nq-escape-123.
    const std::string marker = "nq-escape-" + std::to_string(getpid());
    // The 6 is the length of "MARKER". A case without that word would make find return npos, and
    // replace would throw std::out_of_range.
    bad.name.replace(bad.name.find("MARKER"), 6, marker);
    entries.push_back(bad);
    server.respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(entries));

    auto operation =
        operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    NQResult<bool> unzipped =
        operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"));
    ASSERT_FALSE(unzipped.has_value());
    // The outer text is the same for all the cases, so the cause below is what tells them apart.
    EXPECT_EQ(unzipped.error().localizedDescription(), "Could not unzip metadata file.");
    // The precise reason travels with it.
    ASSERT_NE(unzipped.error().underlyingError(), nullptr);
    const std::string cause = unzipped.error().underlyingError()->localizedDescription();
    // A search, not a comparison, so the message may say more than the reason, and the whole cause
    // is printed if the search fails.
    EXPECT_NE(cause.find(GetParam().reason), std::string::npos) << cause;

    // Nothing of it is kept to be read, and nothing was written where its names point.
    EXPECT_FALSE(operation->holdsPackage());
    EXPECT_FALSE(operation->getMetadataFrom(NQApplicationModelLoadOperation::packageBase(), "main", ".nqapp"));
    // Both folders are checked because the system's temporary folder need not be /tmp, while the
    // absolute case points at /tmp itself.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / marker));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/tmp") / marker));
}

// "a/../../MARKER" goes down one folder and up two, so it ends outside just as "../MARKER" does,
// though it does not start with "..". In the last case the name itself is plain, and the entry is
// refused for being a link, which the third value marks.
INSTANTIATE_TEST_SUITE_P(
    Entries, NQBadPackageTest,
    testing::Values(BadPackageCase{"ParentFolder", {"../MARKER", "x"}, kNotPlainName},
                    BadPackageCase{"DeepParentFolder", {"a/../../MARKER", "x"}, kNotPlainName},
                    BadPackageCase{"AbsoluteName", {"/tmp/MARKER", "x"}, kNotPlainName},
                    BadPackageCase{"Link", {"MARKER", "/etc/passwd", true}, "is a link."}),
    [](const testing::TestParamInfo<BadPackageCase>& info) { return info.param.name; });

// With developer information hidden the host sees a bare model error, and the
// reason is in the log, with the text the error would have carried.
TEST_F(NQMetadataPackagesTest, WithDeveloperInformationHiddenTheReasonIsLogged) {
    NQUtilities::setShowDeveloperInfo(false);
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    // One bad entry is enough here, as the test is about how the refusal is reported.
    server.respond("/nqmetadata/app.ios.nqqv", 200,
                   NQMakeZip(std::vector<NQTestZipEntry>{{"../outside", "x"}}));
    auto operation =
        operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    NQResult<bool> unzipped =
        operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"));
    ASSERT_FALSE(unzipped.has_value());
    // The error still counts as a model error, but carries no text of its own that a host could
    // show.
    EXPECT_TRUE(unzipped.error().isModelError());
    EXPECT_FALSE(unzipped.error().hasUserInfoLocalizedDescription());
    const std::vector<std::string> messages = logger->messages();
    // One single message must meet all three conditions. Finding the general text in one message
    // and the reason in another would not do.
    EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                           [](const std::string& message) {
                               return message.starts_with("ERROR: ") &&
                                      message.find("Could not unzip metadata file.") != std::string::npos &&
                                      message.find(kNotPlainName) != std::string::npos;
                           }),
              messages.end());
}

// The package is read in memory: its documents come from it, none is
// written to a file, and it goes with the operation's load.
TEST_F(NQMetadataPackagesTest, ThePackageIsReadInMemory) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    server.respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(NQLoadFixtureDocuments()));
    auto operation =
        operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    // Comparing with true tells three outcomes apart: a package was read (true), none was (false,
    // as after a cancel), or an error came back.
    ASSERT_EQ(operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/")),
              true);
    EXPECT_TRUE(operation->holdsPackage());
    // The base, the name "main" and the extension ".nqapp" lead to the entry main.nqapp.json of
    // the package.
    NQResult<NQValue> document =
        operation->getMetadataFrom(NQApplicationModelLoadOperation::packageBase(), "main", ".nqapp");
    ASSERT_TRUE(document.has_value()) << document.error().description();
    const NQValue expected = NQJSON::parse(NQLoadFixtureDocuments().at("main.nqapp.json")).value();
    // Both sides are parsed values, so the layout of the JSON text does not matter.
    EXPECT_EQ(*document, expected);
    // A document the package lacks is not found, as a missing file is.
    NQResult<NQValue> missing = operation->getMetadataFrom(NQApplicationModelLoadOperation::packageBase(),
                                                           "missing", std::nullopt, false, true);
    ASSERT_FALSE(missing.has_value());
    ASSERT_NE(missing.error().underlyingError(), nullptr);
    EXPECT_TRUE(NQApplicationModelLoadOperation::isMetadataNotFoundError(*missing.error().underlyingError()));
    // The same lookup as above with the last argument false. The result is then a success holding
    // an absent value, where true gave an error with the not-found error beneath it.
    EXPECT_TRUE(operation->getMetadataFrom(NQApplicationModelLoadOperation::packageBase(), "missing",
                                           std::nullopt, false, false)
                    ->isAbsent());
}

TEST_F(NQMetadataPackagesTest, TheDownloadOfAPackageTellsItsProgress) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    // Kept in a variable because its size is the byte count that the notifications are compared
    // with.
    const std::string package = NQMakeZip(NQLoadFixtureDocuments());
    server.respond("/nqmetadata/app.ios.nqqv", 200, package);
    auto operation =
        operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    // The observer's callback holds a reference to this vector. Declared before the token, it is
    // destroyed after it.
    std::vector<NQValue> told;
    NQNotificationObserverToken observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQApplicationModelLoadOperationPackageDownloadProgressNotification, operation,
        [&told](const NQNotification& notification) { told.push_back(notification.userInfo()); });
    ASSERT_TRUE(
        operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/")));
    // Without this check the loop would pass on an empty vector, and back() on one is undefined
    // behaviour.
    ASSERT_FALSE(told.empty());
    for (const NQValue& info : told) {
        EXPECT_EQ(info[NQApplicationModelLoadOperationPackageURLKey].stringView(),
                  server.baseURL() + "nqmetadata/app.ios.nqqv");
        // The expected size must be right in every notification, from the first one on, while the
        // received count is compared with the full size in the last one.
        EXPECT_EQ(info[NQApplicationModelLoadOperationExpectedBytesKey].asUInt64(), package.size());
    }
    EXPECT_EQ(told.back()[NQApplicationModelLoadOperationReceivedBytesKey].asUInt64(), package.size());
}

TEST_F(NQMetadataPackagesTest, ACancelledOperationDownloadsNothing) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    auto operation =
        operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    // Cancelled before the download is asked for, so the call has to notice it before sending a
    // request.
    operation->cancel();
    // A cancel gives the value false and not an error, so a caller can tell it from a failed
    // download.
    EXPECT_EQ(operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/")),
              false);
    EXPECT_TRUE(server.requestedPaths().empty());
}

TEST_F(NQMetadataPackagesTest, APackageOfAnOrdinaryApplicationNeedsNoSignature) {
    NQLoadTestFolder file;
    // The contents are not even a zip archive, which shows that the file is not judged at all for
    // an application of this kind.
    const std::filesystem::path package = file.write("app", "anything");
    auto operation =
        operationFor(NQMakeTestApplication("https://x/", "Main", NQApplicationEntryPointType::WorkWith));
    // The function returns an error or nothing, so false here means that the file was accepted.
    EXPECT_FALSE(operation->validateSignatureForNQQVFileAtURL(
        package, operation->modelLoadContext()->applicationToLoad()));
}

// A super app whose bundle enables mini-programs and holds the public key
// of the test's key pair; a mini-app whose package lies on a loopback server.
class NQMiniProgramPackageTest : public NQMetadataPackagesTest {
protected:
    // The order matters: the bundle is opened from the folder after its files are written, and the
    // scoped computed values start once that bundle is the main one.
    void SetUp() override {
        NQMetadataPackagesTest::SetUp();
        bundleFolder.write("Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>NQMiniprogramsEnabled</key><true/></dict></plist>)");
        // This is the key that signatures are checked against, so those made with shared() pass
        // and those made with other() do not.
        bundleFolder.write("superapp.crt", NQTestRSAKey::shared().publicKeyPEM());
        mainBundle.emplace(NQBundle::bundleWithPath(bundleFolder.path()).value());
        computedValues.emplace();
        package = NQMakeZip(NQLoadFixtureDocuments());
    }

    // The mini-app "shop", its package at "/packages/shop.ios.nqqv" with that signature.
    std::shared_ptr<NQApplication> miniApp(const std::string& signature) {
        const std::string base = server.baseURL();
        std::optional<NQMiniAppInformation> information = NQMiniAppInformation::fromStrings(
            "shop", "Shop", "A shop", "", base + "packages/shop.ios.nqqv",
            "15cf49b5-fc38-4899-91b5-395d02d79889-Main", base, signature, 7, "", "");
        return NQMiniProgramApplication::create(NQMiniAppProgramId::create(information.value()));
    }

    // Signature and contents are separate arguments, so a test can pair a signature with bytes it
    // was not made for. An empty result means accepted. Each call overwrites the same scratch
    // file, so no two checks may rely on it at once.
    std::optional<NQError> check(const std::string& signature, const std::string& contents) {
        const std::filesystem::path file = scratch.write("shop", contents);
        std::shared_ptr<NQApplication> application = miniApp(signature);
        return operationFor(application)->validateSignatureForNQQVFileAtURL(file, application);
    }

    // Declared before the scoped bundle that is opened from it, so the folder outlives that bundle
    // when the members are destroyed in reverse order.
    NQLoadTestFolder bundleFolder;
    // Optional because it cannot be built until SetUp has filled the folder.
    std::optional<NQScopedMainBundle> mainBundle;
    std::optional<NQScopedComputedValues> computedValues;
    NQLoadTestFolder serverFolder;
    NQLoadTestFolder scratch;
    // Must stay below serverFolder, since members are initialised in the order of declaration and
    // this one uses the folder's path.
    NQTestHTTPServer server{serverFolder.path()};
    // Built once per test, so the bytes that are signed are the same ones that are checked or
    // served.
    std::string package;
};

TEST_F(NQMiniProgramPackageTest, TheMiniAppInformationNamesThePackage) {
    std::shared_ptr<NQApplication> application = miniApp("");
    auto operation = operationFor(application);
    // The one URL comes from the mini-app's record. The base URL passed in adds nothing to the
    // list, and neither does the common package that ordinary applications get.
    EXPECT_EQ(absoluteStrings(operation->zipFileURLsFromApplication(
                  application, *NQURL::URLWithString(server.baseURL() + "nqmetadata/"))),
              (std::vector<std::string>{server.baseURL() + "packages/shop.ios.nqqv"}));
}

TEST_F(NQMiniProgramPackageTest, ASignedPackageIsAcceptedAndAChangedOneRefused) {
    const std::string signature = NQTestRSAKey::shared().signatureBase64(package);
    EXPECT_FALSE(check(signature, package));

    std::string changed = package;
    // Flips the lowest bit of the middle byte. An exclusive or with 1 always changes the byte, and
    // the length stays the same, so the contents alone make the difference.
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x01);
    // The checks run while this list is built, and the loop looks at their results. An empty
    // signature counts as not found, whereas "!!!!" is present but is no Base64, so it fails one
    // step later with another text.
    const std::vector<std::pair<std::optional<NQError>, std::string>> refusals{
        {check(signature, changed), "Invalid signature"},
        {check(NQTestRSAKey::other().signatureBase64(package), package), "Invalid signature"},
        {check("", package), "Metadata signature not found."},
        {check("!!!!", package), "Could not preocess metadata signature."},
    };
    for (const auto& [error, text] : refusals) {
        ASSERT_TRUE(error) << text;
        EXPECT_TRUE(error->isModelError());
        // The developer text is the precise one. The localized text for a host is worded
        // differently, as the test of a changed package further down shows.
        EXPECT_EQ(error->developerDescription(), text);
    }
}

TEST_F(NQMiniProgramPackageTest, TheSuperAppsKeyMustBeThere) {
    const std::string signature = NQTestRSAKey::shared().signatureBase64(package);
    // Replaces the key after the bundle was opened. The new contents still count, so the file is
    // read when a signature is checked.
    bundleFolder.write("superapp.crt", "no key in here");
    EXPECT_EQ(check(signature, package)->developerDescription(),
              "Could not create public key to validate the metadata signature.");
    // A file without a usable key and a file that is absent give different errors, so both states
    // are tried, with the same valid signature.
    std::filesystem::remove(bundleFolder.path() / "superapp.crt");
    EXPECT_EQ(check(signature, package)->developerDescription(), "Super-app's public key file not found.");
}

TEST_F(NQMiniProgramPackageTest, AMiniAppLoadsFromItsSignedPackage) {
    server.respond("/packages/shop.ios.nqqv", 200, package);
    // Kept apart from the operation because the outcome, an error or a model, is read from the
    // context.
    auto context = std::make_shared<NQModelLoadOperationContext>(
        miniApp(NQTestRSAKey::shared().signatureBase64(package)));
    auto operation = std::make_shared<NQTestLoadOperation>(context);
    operation->start();
    // The text after << is evaluated only if the check fails, so the error is not dereferenced
    // when there is none.
    ASSERT_FALSE(context->error()) << context->error()->localizedDescription();
    std::shared_ptr<NQApplicationModel> model = context->applicationModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->miniAppId(), "shop");
    EXPECT_EQ(model->uuid(), "shop");
    EXPECT_EQ(model->version(), 7u);
    // The record's version stands for the version document.
    EXPECT_EQ(server.requestedPaths(), (std::vector<std::string>{"/packages/shop.ios.nqqv"}));
}

TEST_F(NQMiniProgramPackageTest, AMiniAppWhosePackageWasChangedFailsToLoad) {
    std::string changed = package;
    // Changes the very last byte, so the signature has to cover the package to its end.
    changed.back() = static_cast<char>(changed.back() ^ 0x01);
    server.respond("/packages/shop.ios.nqqv", 200, changed);
    // The signature is made from the unchanged package, while the server hands out the changed
    // one.
    auto context = std::make_shared<NQModelLoadOperationContext>(
        miniApp(NQTestRSAKey::shared().signatureBase64(package)));
    // The temporary pointer keeps the operation alive until start() returns, and the context holds
    // the outcome after that.
    std::make_shared<NQTestLoadOperation>(context)->start();
    ASSERT_TRUE(context->error());
    EXPECT_EQ(context->error()->localizedDescription(), "Invalid signature for metadata file.");
    EXPECT_EQ(context->applicationModel(), nullptr);
}

TEST_F(NQMiniProgramPackageTest, AMiniAppThatIsNoMiniProgramHasNoPackage) {
    // This application has a mini-app id but is not an NQMiniProgramApplication, so it has no
    // record that names a package.
    auto application = std::make_shared<NQTestApplication>(NQURL::URLWithString(server.baseURL()));
    application->miniAppId = "shop";
    auto operation = operationFor(application);
    // The list is empty, without even app.ios.nqqv: the id alone is enough to rule out the common
    // package.
    EXPECT_TRUE(
        operation->zipFileURLsFromApplication(application, *NQURL::URLWithString(server.baseURL())).empty());
    // With no URL to try, the download ends in an error, unlike a cancelled one, which gives
    // false.
    NQResult<bool> unzipped =
        operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"));
    ASSERT_FALSE(unzipped.has_value());
    EXPECT_EQ(unzipped.error().localizedDescription(), "The zipped metadata could not be loaded");
    EXPECT_TRUE(server.requestedPaths().empty());
}

} // namespace
