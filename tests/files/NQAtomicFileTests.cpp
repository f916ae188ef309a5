#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::ptrdiff_t entriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(NQAtomicFile, TheDestinationChangesOnlyWhenTheFileIsPutInPlace) {
    auto folder = NQTemporaryFolder::create().value();
    const auto destination = folder.path() / "model.appm";
    ASSERT_TRUE(NQFiles::writeDataAtomically(destination, bytesOf("old")));
    auto file = NQAtomicFile::create(destination);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->append(bytesOf("new, ")), std::nullopt);
    EXPECT_EQ(file->append(bytesOf("whole")), std::nullopt);
    EXPECT_EQ(file->overwrite(0, bytesOf("NEW")), std::nullopt);
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("old"));
    std::vector<uint8_t> readBack;
    EXPECT_EQ(file->read([&](std::span<const uint8_t> piece) {
        readBack.insert(readBack.end(), piece.begin(), piece.end());
    }),
              std::nullopt);
    EXPECT_EQ(readBack, bytesOf("NEW, whole"));
    EXPECT_EQ(file->commit(true), std::nullopt);
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("NEW, whole"));
    EXPECT_EQ(entriesIn(folder.path()), 1);
    EXPECT_TRUE(file->commit(false).has_value()) << "a file is put in place once";
}

TEST(NQAtomicFile, AFileNeverPutInPlaceLeavesNothing) {
    auto folder = NQTemporaryFolder::create().value();
    {
        auto file = NQAtomicFile::create(folder.path() / "model.appm");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->append(bytesOf("abandoned")), std::nullopt);
        EXPECT_EQ(entriesIn(folder.path()), 1);
        NQAtomicFile moved = std::move(*file);
    }
    EXPECT_EQ(entriesIn(folder.path()), 0);
}

TEST(NQAtomicFile, AFailedStepStaysTheFilesAndLeavesTheDestination) {
    auto folder = NQTemporaryFolder::create().value();
    auto missing = NQAtomicFile::create(folder.path() / "missing" / "model.appm");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().step, NQAtomicFile::Failure::Step::Create);
    EXPECT_EQ(missing.error().code, ENOENT);

    // A folder in place of the destination: nothing can be renamed over it.
    const auto destination = folder.path() / "model.appm";
    std::filesystem::create_directories(destination);
    auto file = NQAtomicFile::create(destination);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->append(bytesOf("bytes")), std::nullopt);
    const std::optional<NQAtomicFile::Failure> failed = file->commit(false);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->step, NQAtomicFile::Failure::Step::Replace);
    ASSERT_TRUE(file->failure().has_value());
    EXPECT_EQ(file->failure()->step, NQAtomicFile::Failure::Step::Replace);
    EXPECT_EQ(file->append(bytesOf("more"))->step, NQAtomicFile::Failure::Step::Replace);
    EXPECT_TRUE(std::filesystem::is_directory(destination));
}

} // namespace
