/*
 * Checks who owns a temporary folder and when it vanishes, and that unique temporary files and
 * folders really are made on disk. An NQTemporaryFolder removes its folder when it is destroyed or
 * assigned over, unless release has given the path away. What NQTemporaryFiles makes has no such
 * owner here, so those tests remove it themselves.
 */
#include "NQFoundation/files/NQTemporaryFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURL.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Nests a file two folders deep, so that removal has to be recursive to succeed.
void fill(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "sub" / "deeper");
    std::ofstream(folder / "sub" / "deeper" / "file.txt") << "contents";
}

TEST(NQTemporaryFolderTests, folderIsFreshAndRemovedWithItsContents) {
    std::filesystem::path path;
    {
        auto folder = NQTemporaryFolder::create("nqtest").value();
        path = folder.path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        EXPECT_TRUE(path.filename().string().starts_with("nqtest-"));
        // Appending an empty part gives the path a trailing slash, the form the folder's URL must
        // have too.
        EXPECT_EQ(folder.fileURL().filePath()->lexically_normal(), (path / "").lexically_normal());
        fill(path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NQTemporaryFolderTests, folderIsRemovedWhenAnErrorPathUnwinds) {
    std::filesystem::path path;
    auto failingStep = [&]() -> NQResult<int> {
        // On failure NQ_TRY returns the error from the lambda; otherwise it yields the folder,
        // which the failing return below must still clean up.
        auto folder = NQ_TRY(NQTemporaryFolder::create());
        path = folder.path();
        fill(path);
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("step failed"));
    };
    EXPECT_FALSE(failingStep());
    // An empty path would not exist either, and the next check would pass without proving
    // anything.
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NQTemporaryFolderTests, movingHandsOverOwnershipAndReleaseKeepsTheFolder) {
    auto first = NQTemporaryFolder::create().value();
    auto second = NQTemporaryFolder::create().value();
    auto firstPath = first.path();
    auto secondPath = second.path();

    // The folder that second held is removed before or as it takes over the first one.
    second = std::move(first);
    EXPECT_FALSE(std::filesystem::exists(secondPath));
    EXPECT_EQ(second.path(), firstPath);

    auto kept = second.release();
    EXPECT_TRUE(second.path().empty());
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    std::filesystem::remove_all(kept);
}

TEST(NQTemporaryFolderTests, uniqueTemporaryLocationsAreCreatedAndDistinct) {
    std::set<std::string> seen;
    std::vector<std::filesystem::path> made;
    // Even rounds make folders, odd ones files. They stay on disk until the loop ends, so each new
    // name has to avoid the earlier ones.
    for (int index = 0; index < 20; ++index) {
        auto url = NQTemporaryFiles::createUniqueTemporaryFileURL(index % 2 == 0).value();
        ASSERT_TRUE(url.isFileURL());
        auto path = url.filePath().value();
        EXPECT_EQ(std::filesystem::is_directory(path), index % 2 == 0);
        EXPECT_EQ(url.hasDirectoryPath(), index % 2 == 0);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(seen.insert(url.absoluteString()).second);
        made.push_back(path);
    }
    for (const auto& path : made) {
        std::filesystem::remove_all(path);
    }
}

TEST(NQTemporaryFolderTests, temporaryFileWithExtension) {
    auto url = NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension("ttf").value();
    EXPECT_EQ(url.pathExtension(), "ttf");
    auto path = url.filePath().value();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    std::filesystem::remove(path);

    // An extension that contains a path separator is refused.
    EXPECT_FALSE(NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension("../x"));
}

} // namespace
