/*
 * Checks where an application's files are stored: in folders below a data root and a caches root,
 * each application having a subfolder of its own. The subfolder's name is computed from the
 * descriptor alone, as a readable part from the entry point's name and a suffix that keeps
 * applications apart. It has to be the same for the same application each time and usable as a
 * single path segment for any entry point name tried here. The roots are either passed in or taken
 * from the XDG environment variables.
 */
#include "NQObjectsModel/model/NQXDGApplicationStorageService.h"

#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQObjectsModel/application/NQApplicationDescriptor.h"
#include "NQObjectsModel/application/NQApplicationEntryPoint.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<NQApplicationDescriptor>
application(const char* server, std::string entryPointName,
            NQApplicationEntryPointType type = NQApplicationEntryPointType::Menu) {
    auto descriptor = std::make_shared<NQApplicationDescriptor>(NQURL::URLWithString(server));
    // Both branches use the same name and an empty value, so two descriptors can differ in nothing
    // but the kind of their entry point.
    if (type == NQApplicationEntryPointType::Menu) {
        descriptor->setEntryPoints(
            {std::make_shared<NQApplicationEntryPoint_Menu>(std::move(entryPointName), NQValue())});
    } else {
        descriptor->setEntryPoints(
            {std::make_shared<NQApplicationEntryPoint_WorkWith>(std::move(entryPointName), NQValue())});
    }
    return descriptor;
}

} // namespace

TEST(NQObjectsModelServicesStorage, FoldersUnderDataAndCaches) {
    auto folder = *NQTemporaryFolder::create("nq-storage");
    NQXDGApplicationStorageService storage(folder.path() / "data", folder.path() / "caches");
    EXPECT_EQ(storage.applicationDocumentsDirectory(), (folder.path() / "data" / "Documents").string());
    EXPECT_EQ(storage.applicationAppSupportDirectory(),
              (folder.path() / "data" / "Application Support").string());
    // The caches folder is the root itself, while documents and application support are subfolders
    // of the data root.
    EXPECT_EQ(storage.applicationCachesDirectory(), (folder.path() / "caches").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "data" / "Documents"));

    auto main = application("https://example.com/app/", "Main");
    std::string name = NQXDGApplicationStorageService::applicationFolderName(main);
    // False asks for the path only: the answer is complete, but the folder does not exist
    // afterwards. The call for application support below leaves the argument out and gets its
    // folder created.
    auto notCreated = storage.applicationCachesDirectoryForApplication(main, false);
    EXPECT_EQ(notCreated, (folder.path() / "caches" / name).string());
    EXPECT_FALSE(std::filesystem::exists(*notCreated));
    auto created = storage.applicationAppSupportDirectoryForApplication(main);
    EXPECT_TRUE(std::filesystem::is_directory(*created));
    EXPECT_EQ(std::filesystem::path(*created).parent_path(), folder.path() / "data" / "Application Support");
    EXPECT_TRUE(
        std::filesystem::is_directory(*storage.applicationDocumentsDirectoryForApplication(main, true)));
}

TEST(NQObjectsModelServicesStorage, ApplicationFolderNames) {
    // Fixed across processes and builds: a cached model is found again after a restart.
    EXPECT_EQ(NQXDGApplicationStorageService::applicationFolderName(
                  application("https://example.com/app/", "Main")),
              NQXDGApplicationStorageService::applicationFolderName(
                  application("https://example.com/app/", "MAIN")));
    // The entry point's name differs only in case above and gives the same folder, in line with
    // the lower-case "main-" expected here.
    std::string main = NQXDGApplicationStorageService::applicationFolderName(
        application("https://example.com/app/", "Main"));
    EXPECT_TRUE(main.starts_with("main-"));
    // "main-" has 5 characters and the suffix 16, together 21.
    EXPECT_EQ(main.size(), 5u + 16u);
    // Each descriptor differs from the first in one respect: the server, the kind of entry point
    // or the name. The first two share the name "Main", so the suffix has to reflect the server
    // and the kind.
    for (const auto& other :
         {application("https://example.com/other/", "Main"),
          application("https://example.com/app/", "Main", NQApplicationEntryPointType::WorkWith),
          application("https://example.com/app/", "Home")}) {
        EXPECT_NE(NQXDGApplicationStorageService::applicationFolderName(other), main);
    }
    // The names below contain separators, parent references, nothing at all or 300 characters;
    // none of this may reach the folder name as it stands.
    const std::string longName(300, 'x');
    for (const std::string& hostile : {std::string(".."), std::string("../../etc"), std::string("a/b"),
                                       std::string("a\\b"), std::string(), longName}) {
        std::string name =
            NQXDGApplicationStorageService::applicationFolderName(application("https://e.com/", hostile));
        // The check answers something false when it has no objection to the segment.
        EXPECT_FALSE(NQSafePath::checkSegment(name)) << name;
        // The readable part is limited to 64 characters, so the 300 characters of the long name
        // give at most 64 + 1 + 16 = 81.
        EXPECT_LE(name.size(), 64u + 1u + 16u);
    }
    // No descriptor gives a fixed name without a suffix; a descriptor without entry points still
    // gets a suffix, after the word "application".
    EXPECT_EQ(NQXDGApplicationStorageService::applicationFolderName(nullptr), "default");
    EXPECT_TRUE(
        NQXDGApplicationStorageService::applicationFolderName(std::make_shared<NQApplicationDescriptor>())
            .starts_with("application-"));
}

TEST(NQObjectsModelServicesStorage, StandardFoldersFollowTheXDGVariables) {
    // Both variables are set before the service is created, because its default constructor takes
    // no folders and has to find the roots itself.
    NQScopedEnvironmentVariable data("XDG_DATA_HOME", "/xdg/data");
    NQScopedEnvironmentVariable cache("XDG_CACHE_HOME", "/xdg/cache");
    NQXDGApplicationStorageService storage;
    EXPECT_TRUE(storage.dataFolder().string().starts_with("/xdg/data/"));
    EXPECT_TRUE(storage.cachesFolder().string().starts_with("/xdg/cache/"));
}
