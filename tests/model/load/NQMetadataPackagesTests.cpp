// Signed metadata packages: which packages are tried, where they are stored,
// what a package may hold, and the signature of a mini-program's package.

#include "model/load/NQLoadTestApplications.h"
#include "model/load/NQLoadTestSupport.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "support/NQTestHTTPServer.h"

#include <unistd.h>

namespace {

std::vector<std::string> absoluteStrings(const std::vector<NQURL>& urls) {
    std::vector<std::string> strings;
    for (const NQURL& url : urls) {
        strings.push_back(url.absoluteString());
    }
    return strings;
}

class NQMetadataPackagesTest : public NQLoadTest {
protected:
    std::shared_ptr<NQApplicationModelLoadOperation> operationFor(std::shared_ptr<NQApplication> application) {
        return std::make_shared<NQApplicationModelLoadOperation>(
            std::make_shared<NQModelLoadOperationContext>(std::move(application)));
    }
};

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
    EXPECT_EQ(absoluteStrings(unsafe->zipFileURLsFromApplication(unsafe->modelLoadContext()->applicationToLoad(),
                                                                 base)),
              (std::vector<std::string>{"https://example.com/app/nqmetadata/app.ios.nqqv"}));
}

TEST_F(NQMetadataPackagesTest, PackageFileNames) {
    auto operation = operationFor(nullptr);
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
    for (std::string url : {"https://x/m/..nqqv", "https://x/m/%2e%2e.ios.nqqv", "https://x/m/a%2Fb.nqqv", "https://x/"}) {
        EXPECT_FALSE(operation->zipFileNameFromURL(*NQURL::URLWithString(url)).has_value()) << url;
    }
}

// A package whose entries would reach outside its folder is refused whole.
struct BadPackageCase {
    std::string name;
    NQTestZipEntry entry;
};

class NQBadPackageTest : public NQMetadataPackagesTest, public testing::WithParamInterface<BadPackageCase> {};

TEST_P(NQBadPackageTest, IsRefusedAndNothingIsWritten) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    std::vector<NQTestZipEntry> entries;
    for (const auto& [name, contents] : NQLoadFixtureDocuments()) {
        entries.push_back({name, contents});
    }
    NQTestZipEntry bad = GetParam().entry;
    const std::string marker = "nq-escape-" + std::to_string(getpid());
    bad.name.replace(bad.name.find("MARKER"), 6, marker);
    entries.push_back(bad);
    server.respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(entries));

    auto operation = operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    NQResult<bool> unzipped =
        operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/"));
    ASSERT_FALSE(unzipped.has_value());
    EXPECT_EQ(unzipped.error().localizedDescription(), "Could not unzip metadata file.");

    // Nothing was extracted: the folder holds the package alone, and nothing lies beside it.
    ASSERT_TRUE(operation->temporaryFolder());
    const std::filesystem::path folder = *operation->temporaryFolder();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, (std::vector<std::string>{"app"}));
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / marker));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/tmp") / marker));
}

INSTANTIATE_TEST_SUITE_P(Entries, NQBadPackageTest,
                         testing::Values(BadPackageCase{"ParentFolder", {"../MARKER", "x"}},
                                         BadPackageCase{"DeepParentFolder", {"a/../../MARKER", "x"}},
                                         BadPackageCase{"AbsoluteName", {"/tmp/MARKER", "x"}},
                                         BadPackageCase{"Link", {"MARKER", "/etc/passwd", true}}),
                         [](const testing::TestParamInfo<BadPackageCase>& info) { return info.param.name; });

TEST_F(NQMetadataPackagesTest, TheTemporaryFolderGoesWithTheOperation) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    server.respond("/nqmetadata/app.ios.nqqv", 200, NQMakeZip(NQLoadFixtureDocuments()));
    auto operation = operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    ASSERT_EQ(operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/")), true);
    const std::filesystem::path folder = operation->temporaryFolder().value();
    EXPECT_TRUE(std::filesystem::exists(folder / "main.nqapp.json"));
    operation.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(NQMetadataPackagesTest, ACancelledOperationDownloadsNothing) {
    NQLoadTestFolder serverFolder;
    NQTestHTTPServer server(serverFolder.path());
    auto operation = operationFor(NQMakeTestApplication(server.baseURL(), "Main", NQApplicationEntryPointType::WorkWith));
    operation->cancel();
    EXPECT_EQ(operation->downloadZippedMetadataFrom(*NQURL::URLWithString(server.baseURL() + "nqmetadata/")), false);
    EXPECT_TRUE(server.requestedPaths().empty());
}

TEST_F(NQMetadataPackagesTest, APackageOfAnOrdinaryApplicationNeedsNoSignature) {
    NQLoadTestFolder file;
    const std::filesystem::path package = file.write("app", "anything");
    auto operation = operationFor(NQMakeTestApplication("https://x/", "Main", NQApplicationEntryPointType::WorkWith));
    EXPECT_FALSE(operation->validateSignatureForNQQVFileAtURL(package, operation->modelLoadContext()->applicationToLoad()));
}

} // namespace
