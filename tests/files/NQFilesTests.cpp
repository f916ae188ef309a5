/*
 * Checks whole-file reading, atomic writing, moving and removing against real files in a temporary
 * folder that each test makes for itself where it needs one. Most tests write a file, read it back
 * and compare the bytes, then try the inputs that must be refused: missing paths, folders, links,
 * FIFOs and files over a size limit. Refusals are told apart by error domain and code, so callers
 * can rely on those. One test reads from /proc instead, as its files hold more than their size
 * says.
 */
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(NQFilesTests, writtenDataReadsBackAndReplacesAtomically) {
    auto folder = NQTemporaryFolder::create().value();
    auto path = folder.path() / "data.bin";
    ASSERT_TRUE(NQFiles::writeDataAtomically(path, bytesOf("first")));
    ASSERT_TRUE(NQFiles::writeDataAtomically(path, bytesOf("second")));
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(path).value(), bytesOf("second"));
    // Only the file itself: no partial files left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(NQFilesTests, dataInPiecesIsWrittenOneAfterTheOther) {
    auto folder = NQTemporaryFolder::create().value();
    auto path = folder.path() / "pieces.bin";
    const std::vector<uint8_t> first = bytesOf("one "), none, last = bytesOf("two");
    // The spans point into the vectors above, which must outlive the write. The empty one in the
    // middle must add nothing and not end the writing early.
    const std::vector<std::span<const uint8_t>> pieces{first, none, last};
    ASSERT_TRUE(NQFiles::writeDataAtomically(path, pieces));
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(path).value(), bytesOf("one two"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(NQFilesTests, aRegularFileIsReadWithoutFollowingALink) {
    auto folder = NQTemporaryFolder::create().value();
    ASSERT_TRUE(NQFiles::writeDataAtomically(folder.path() / "plain", bytesOf("plain")));
    std::filesystem::create_symlink(folder.path() / "plain", folder.path() / "link");
    std::filesystem::create_directory(folder.path() / "folder");

    auto plain = NQFiles::dataWithContentsOfRegularFileNoLink(folder.path() / "plain");
    // The result has two layers: the outer one says whether the path is a regular file to be read
    // here, the inner one whether the reading worked.
    ASSERT_TRUE(plain && *plain);
    EXPECT_EQ(**plain, bytesOf("plain"));
    // What is not a regular file named directly is left to the caller.
    for (const char* name : {"link", "folder", "missing"}) {
        // The outer layer is empty here, so there is no error to look at; a link is refused even
        // though it leads to a readable file.
        EXPECT_FALSE(NQFiles::dataWithContentsOfRegularFileNoLink(folder.path() / name)) << name;
    }
    // The size limit holds.
    auto large = NQFiles::dataWithContentsOfRegularFileNoLink(folder.path() / "plain", 3);
    // The file is regular, so the outer layer is filled, but its 5 bytes exceed the limit of 3 and
    // the inner layer holds the error.
    ASSERT_TRUE(large);
    ASSERT_FALSE(*large);
    EXPECT_EQ(large->error().code(), NQFileReadTooLargeError);
}

TEST(NQFilesTests, readErrorsUseThePlatformFileCodes) {
    auto folder = NQTemporaryFolder::create().value();
    ASSERT_TRUE(NQFiles::writeDataAtomically(folder.path() / "big", bytesOf("0123456789")));

    auto missing = NQFiles::dataWithContentsOfFile(folder.path() / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().domain(), NQCocoaErrorDomain);
    EXPECT_EQ(missing.error().code(), NQFileReadNoSuchFileError);
    EXPECT_TRUE(NQFileErrors::isNotFoundError(missing.error()));
    // The error carries no localized description of its own in its user info.
    EXPECT_FALSE(missing.error().hasUserInfoLocalizedDescription());

    auto tooLarge = NQFiles::dataWithContentsOfFile(folder.path() / "big", 4);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error().code(), NQFileReadTooLargeError);

    auto folderRead = NQFiles::dataWithContentsOfFile(folder.path());
    ASSERT_FALSE(folderRead);
    // For a folder the domain is checked and the code is left open.
    EXPECT_EQ(folderRead.error().domain(), NQCocoaErrorDomain);
}

TEST(NQFilesTests, readsFilesOfEverySizeUpToTheLimit) {
    auto folder = NQTemporaryFolder::create().value();
    // Around the sizes of the read buffer, too: large files are read through one a chunk at a time.
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 100000u, 262143u, 262144u, 262145u, 1048579u}) {
        std::vector<uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // The value changes from byte to byte, so a byte lost or doubled where two chunks meet
            // shifts the rest and shows in the comparison.
            bytes[i] = static_cast<uint8_t>(i * 7);
        }
        const auto path = folder.path() / ("file" + std::to_string(size));
        ASSERT_TRUE(NQFiles::writeDataAtomically(path, bytes));
        EXPECT_EQ(NQFiles::dataWithContentsOfFile(path).value(), bytes) << size;
        // The limit is inclusive: a file of exactly that size is still read, and one byte less
        // refuses it.
        EXPECT_EQ(NQFiles::dataWithContentsOfFile(path, size).value(), bytes) << size;
        // For an empty file, size - 1 would wrap round to the largest value and limit nothing.
        if (size > 0) {
            EXPECT_EQ(NQFiles::dataWithContentsOfFile(path, size - 1).error().code(),
                      NQFileReadTooLargeError);
        }
    }
}

// A file whose size says less than it holds, as the kernel's own files do, is read to its end.
TEST(NQFilesTests, readsOnPastTheSizeTheFileGives) {
    // The kernel gives this file a size of 0, so a reader that trusted the size would return
    // nothing.
    auto status = NQFiles::dataWithContentsOfFile("/proc/self/status");
    ASSERT_TRUE(status);
    const std::string text(status->begin(), status->end());
    EXPECT_NE(text.find("VmRSS:"), std::string::npos);
    // The limit must count the bytes really read, because the size of 0 would pass any check made
    // beforehand.
    EXPECT_EQ(NQFiles::dataWithContentsOfFile("/proc/self/status", 16).error().code(),
              NQFileReadTooLargeError);
}

// A FIFO in place of a file (nobody writes to it) is refused at once, not waited on.
TEST(NQFilesTests, aSpecialFileIsRefusedWithoutBlocking) {
    auto folder = NQTemporaryFolder::create().value();
    const auto fifo = folder.path() / "model.appm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An ordinary open of a FIFO for reading waits for a writer, so a mistake here would show as a
    // hanging test, not a failed check.
    auto read = NQFiles::dataWithContentsOfFile(fifo);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().domain(), NQCocoaErrorDomain);
    EXPECT_NE(read.error().developerDescription()->find("is not a regular file"), std::string::npos);
}

TEST(NQFilesTests, moveAndRemove) {
    auto folder = NQTemporaryFolder::create().value();
    auto from = folder.path() / "from";
    auto to = folder.path() / "to";
    ASSERT_TRUE(NQFiles::writeDataAtomically(from, bytesOf("a")));
    ASSERT_TRUE(NQFiles::writeDataAtomically(to, bytesOf("b")));

    // Without leave to replace, the move fails on the existing target and must keep the source,
    // which the next move needs.
    EXPECT_FALSE(NQFiles::moveItem(from, to, false));
    ASSERT_TRUE(NQFiles::moveItem(from, to, true));
    EXPECT_EQ(NQFiles::dataWithContentsOfFile(to).value(), bytesOf("a"));
    EXPECT_FALSE(std::filesystem::exists(from));

    EXPECT_TRUE(NQFiles::removeItem(to));
    // Removing what is already gone counts as success, so callers need not check first.
    EXPECT_TRUE(NQFiles::removeItem(to));
    EXPECT_FALSE(std::filesystem::exists(to));
}

} // namespace
