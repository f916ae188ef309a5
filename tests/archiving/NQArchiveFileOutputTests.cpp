#include "ArchivingTestSupport.h"

#include "NQFoundation/archiving/NQArchiveFileOutput.h"
#include "NQFoundation/files/NQFiles.h"

#include <array>

namespace {

// A chunk of `size` bytes that tell it from the others.
std::vector<uint8_t> chunkOf(std::size_t number, std::size_t size) {
    std::vector<uint8_t> chunk(size);
    for (std::size_t i = 0; i < size; ++i) {
        chunk[i] = static_cast<uint8_t>(number * 31 + i);
    }
    return chunk;
}

} // namespace

// Many chunks, more than ever wait for the writing thread, land in order; each
// vector comes back empty, most of them with the room of a chunk written before.
TEST_F(ArchivingTest, AnArchiveFileOutputWritesTheChunksInOrderWithTheirDigest) {
    const auto path = folder() / "list.appm";
    auto file = NQAtomicFile::create(path);
    ASSERT_TRUE(file.has_value());
    std::vector<uint8_t> expected;
    std::size_t handedBackWithRoom = 0;
    NQContentDigest::Digest digest{};
    {
        NQArchiveFileOutput output(*file);
        std::vector<uint8_t> chunk;
        for (std::size_t number = 0; number < 40; ++number) {
            const std::vector<uint8_t> bytes = chunkOf(number, 1000 + number * 4099);
            chunk.assign(bytes.begin(), bytes.end());
            expected.insert(expected.end(), bytes.begin(), bytes.end());
            output.take(chunk);
            EXPECT_TRUE(chunk.empty());
            handedBackWithRoom += chunk.capacity() > 0 ? 1 : 0;
        }
        digest = output.digest();
    }
    EXPECT_GT(handedBackWithRoom, 30u) << "chunks written are filled again";
    EXPECT_EQ(file->failure(), std::nullopt);
    ASSERT_EQ(file->commit(false), std::nullopt);
    const std::vector<uint8_t> written = NQFiles::dataWithContentsOfFile(path).value();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(digest, NQContentDigest::digest(written));
}

// Bytes written over some taken before (across two chunks) are in the file,
// and in the digest, with the chunks taken after them.
TEST_F(ArchivingTest, AnArchiveFileOutputWritesOverBytesTakenBefore) {
    const auto path = folder() / "list.appm";
    auto file = NQAtomicFile::create(path);
    ASSERT_TRUE(file.has_value());
    std::vector<uint8_t> expected;
    NQContentDigest::Digest digest{};
    {
        NQArchiveFileOutput output(*file);
        for (std::size_t number = 0; number < 3; ++number) {
            std::vector<uint8_t> chunk = chunkOf(number, 5000);
            expected.insert(expected.end(), chunk.begin(), chunk.end());
            output.take(chunk);
        }
        const std::array<uint8_t, 4> changed{1, 2, 3, 4};
        output.overwrite(4998, changed);
        std::copy(changed.begin(), changed.end(), expected.begin() + 4998);
        std::vector<uint8_t> last = chunkOf(3, 10);
        expected.insert(expected.end(), last.begin(), last.end());
        output.take(last);
        digest = output.digest();
    }
    ASSERT_EQ(file->commit(false), std::nullopt);
    const std::vector<uint8_t> written = NQFiles::dataWithContentsOfFile(path).value();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(digest, NQContentDigest::digest(written));
}
