/*
 * Checks that a file being written stays out of sight until it is committed. The parameterised
 * tests run the same steps once for each row of the Forms table, which says whether new files are
 * unnamed and how many extra folder entries to expect meanwhile. They create a file, append to it,
 * then commit it, drop it or let the commit fail, and count folder entries to see what is left.
 * Steps report through an optional failure, so nullopt means success. The last test stands apart:
 * it forks a writer and kills it in the middle of its work.
 */
#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::ptrdiff_t entriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// Each test runs with new files unnamed until they are put in place, and
// with every new file named from the start, as a file system without
// unnamed files has them.
struct Form {
    // Becomes the last part of the test's name, so it must be unique among the forms and hold just
    // letters, digits or underscores.
    const char* name;
    bool unnamed;
    // What a file being written adds to its folder.
    std::ptrdiff_t entriesWhileWritten;
};

class NQAtomicFileForm : public testing::TestWithParam<Form> {
protected:
    // Declared before the folder, so the setting is in force before a test creates a file and is
    // undone after the folder has been removed.
    NQScopedUnnamedAtomicFiles unnamed{GetParam().unnamed};
    NQTemporaryFolder folder = NQTemporaryFolder::create().value();
};

TEST_P(NQAtomicFileForm, TheDestinationChangesOnlyWhenTheFileIsPutInPlace) {
    const auto destination = folder.path() / "model.appm";
    ASSERT_TRUE(NQFiles::writeDataAtomically(destination, bytesOf("old")));
    auto file = NQAtomicFile::create(destination);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->append(bytesOf("new, ")), std::nullopt);
    EXPECT_EQ(file->append(bytesOf("whole")), std::nullopt);
    // Rewrites bytes already appended: "new, whole" becomes "NEW, whole", with the length
    // unchanged.
    EXPECT_EQ(file->overwrite(0, bytesOf("NEW")), std::nullopt);
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("old"));
    // The old destination is one entry; a named new file adds a second, an unnamed one adds none.
    EXPECT_EQ(entriesIn(folder.path()), 1 + GetParam().entriesWhileWritten);
    std::vector<uint8_t> readBack;
    // The contents may come in several pieces, so they are joined before comparing.
    EXPECT_EQ(file->read([&](std::span<const uint8_t> piece) {
        readBack.insert(readBack.end(), piece.begin(), piece.end());
    }),
              std::nullopt);
    EXPECT_EQ(readBack, bytesOf("NEW, whole"));
    EXPECT_EQ(file->commit(true), std::nullopt);
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("NEW, whole"));
    EXPECT_EQ(entriesIn(folder.path()), 1);
    struct stat status {};
    ASSERT_EQ(::stat(destination.c_str(), &status), 0);
    // The mask 0077 covers the group's and others' bits: mode 0600 gives 0, while 0644 would give
    // 044 and fail.
    EXPECT_EQ(status.st_mode & 0077, 0u) << "no one else may read or write it";
    EXPECT_TRUE(file->commit(false).has_value()) << "a file is put in place once";
}

TEST_P(NQAtomicFileForm, AFileNeverPutInPlaceLeavesNothing) {
    {
        auto file = NQAtomicFile::create(folder.path() / "model.appm");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->append(bytesOf("abandoned")), std::nullopt);
        EXPECT_EQ(entriesIn(folder.path()), GetParam().entriesWhileWritten);
        // The unfinished file now belongs to the new object, which is destroyed before the one it
        // was moved from. The count after the block therefore covers both destructors.
        NQAtomicFile moved = std::move(*file);
    }
    EXPECT_EQ(entriesIn(folder.path()), 0);
}

TEST_P(NQAtomicFileForm, AFailedStepStaysTheFilesAndLeavesTheDestination) {
    // The parent folder does not exist, so the failure must come from create itself and not wait
    // for the commit.
    auto missing = NQAtomicFile::create(folder.path() / "missing" / "model.appm");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().step, NQAtomicFile::Failure::Step::Create);
    EXPECT_EQ(missing.error().code, ENOENT);

    // A folder in place of the destination: nothing can be renamed over it, nor unlinked first.
    const auto destination = folder.path() / "model.appm";
    std::filesystem::create_directories(destination);
    for (NQAtomicFile::Replacing replacing :
         {NQAtomicFile::Replacing::atomically, NQAtomicFile::Replacing::oldFileFirst}) {
        {
            auto file = NQAtomicFile::create(destination);
            ASSERT_TRUE(file.has_value());
            EXPECT_EQ(file->append(bytesOf("bytes")), std::nullopt);
            const std::optional<NQAtomicFile::Failure> failed = file->commit(false, replacing);
            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(failed->step, NQAtomicFile::Failure::Step::Replace);
            ASSERT_TRUE(file->failure().has_value());
            EXPECT_EQ(file->failure()->step, NQAtomicFile::Failure::Step::Replace);
            // The append reports the earlier Replace failure, not one of its own: once a step has
            // failed, later steps return that same failure.
            EXPECT_EQ(file->append(bytesOf("more"))->step, NQAtomicFile::Failure::Step::Replace);
            EXPECT_TRUE(std::filesystem::is_directory(destination));
        }
        // The one entry left is the folder standing at the destination.
        EXPECT_EQ(entriesIn(folder.path()), 1) << "the file that was not put in place is gone";
    }
}

// How many of this process's descriptors hold the file once at `path`, unlinked since.
std::ptrdiff_t holdsOnUnlinked(const std::filesystem::path& path) {
    // On Linux the links in /proc/self/fd show an unlinked file's old path followed by "
    // (deleted)". Each match adds one. A link that can't be read gives an empty path and adds
    // nothing, since the error goes into the code instead of being thrown.
    std::ptrdiff_t holds = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code failed;
        holds += std::filesystem::read_symlink(entry.path(), failed).string() == path.string() + " (deleted)";
    }
    return holds;
}

// Either way of replacing, and also where there is no file to replace.
TEST_P(NQAtomicFileForm, TheReplacedFileIsLetGoWhenTheNewOneGoes) {
    const auto destination = folder.path() / "model.appm";
    for (NQAtomicFile::Replacing replacing :
         {NQAtomicFile::Replacing::atomically, NQAtomicFile::Replacing::oldFileFirst}) {
        SCOPED_TRACE(replacing == NQAtomicFile::Replacing::atomically ? "atomically" : "old file first");
        for (bool replaces : {true, false}) {
            // Clears what the previous round committed; removing a file that is not there is no
            // error.
            std::filesystem::remove(destination);
            if (replaces) {
                ASSERT_TRUE(NQFiles::writeDataAtomically(destination, bytesOf("old")));
            }
            {
                // The file is committed inside the lambda and then moved out, so the hold on the
                // old file has to travel with it. The checks inside are EXPECT because ASSERT
                // returns without a value, which a lambda returning a file can't do.
                NQAtomicFile moved = [&] {
                    auto file = NQAtomicFile::create(destination);
                    EXPECT_TRUE(file.has_value());
                    EXPECT_EQ(file->append(bytesOf("new")), std::nullopt);
                    EXPECT_EQ(file->commit(false, replacing), std::nullopt);
                    return std::move(*file);
                }();
                EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("new"));
                EXPECT_EQ(entriesIn(folder.path()), 1);
                EXPECT_EQ(holdsOnUnlinked(destination), replaces ? 1 : 0)
                    << "the old file is held, moved with the new one";
            }
            // The new file's object is gone by now, and its hold on the old file must have gone
            // with it.
            EXPECT_EQ(holdsOnUnlinked(destination), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, NQAtomicFileForm,
                         testing::Values(Form{"Unnamed", true, 0}, Form{"Named", false, 1}),
                         [](const testing::TestParamInfo<Form>& info) { return info.param.name; });

// A writer killed while it writes (here, between two appends) leaves the
// destination as it was and nothing beside it.
TEST(NQAtomicFile, AWriterKilledWhileItWritesLeavesNothingBesideTheDestination) {
    auto folder = NQTemporaryFolder::create().value();
    const auto destination = folder.path() / "model.appm";
    ASSERT_TRUE(NQFiles::writeDataAtomically(destination, bytesOf("old")));
    int writing[2];
    ASSERT_EQ(::pipe(writing), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by SIGKILL or _exit, neither of which runs destructors, so it does not
    // remove the folder it shares with the parent.
    if (child == 0) {
        ::close(writing[0]);
        auto file = NQAtomicFile::create(destination);
        const std::vector<uint8_t> bytes(std::size_t(1) << 20, 'x');
        // 'w' tells the parent that the file was created and a mebibyte appended, 'f' that one of
        // the two failed.
        const char written = file && !file->append(bytes) ? 'w' : 'f';
        // After reporting, the child waits with its file still open and uncommitted, so the kill
        // finds it in the middle of writing.
        if (::write(writing[1], &written, 1) == 1) {
            ::pause();
        }
        ::_exit(1);
    }
    ::close(writing[1]);
    char written = 0;
    // Blocks until the child reports. The parent has closed its own writing end, so a child that
    // dies early gives end of file and a count of 0 instead of a hang.
    const ssize_t count = ::read(writing[0], &written, 1);
    ::close(writing[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaps the child before the folder is looked at, when its descriptors are closed. The count
    // is asserted after this, so a failed report leaves no child behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(written, 'w') << "the child could not write";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(destination).value(), bytesOf("old"));
    EXPECT_EQ(entriesIn(folder.path()), 1) << "the killed writer left a file beside the destination";
}

} // namespace
