#pragma once

#include "NQFoundation/archiving/NQBinaryPlistWriter.h"
#include "NQFoundation/core/NQContentDigest.h"
#include "NQFoundation/files/NQAtomicFile.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// Hands a property list to a file as it is written, and takes the digest of
// its bytes on the way: both on a thread of its own, so that the thread that
// encodes the list goes on meanwhile. At most four chunks wait for that
// thread (a list written in parts hands on a few at once); the chunks it has
// written are handed back to be filled again, so that a list of any size
// takes a few chunks of memory.
class NQArchiveFileOutput final : public NQBinaryPlistWriter::Output {
public:
    // The file outlives the output, and nothing else uses it until digest()
    // has answered; a failure to write stays the file's (NQAtomicFile::failure).
    explicit NQArchiveFileOutput(NQAtomicFile& file);
    ~NQArchiveFileOutput() override;
    NQArchiveFileOutput(const NQArchiveFileOutput&) = delete;
    NQArchiveFileOutput& operator=(const NQArchiveFileOutput&) = delete;

    void take(std::vector<uint8_t>& chunk) override;
    void overwrite(uint64_t position, std::span<const uint8_t> bytes) override;

    // Waits until everything taken is in the file, and answers the digest of
    // the file's bytes: the one taken on the way, unless bytes taken were
    // changed since; then the file is read again.
    NQContentDigest::Digest digest();

private:
    // Bytes to append, or to write over those from `position` on.
    struct Piece {
        std::vector<uint8_t> bytes;
        std::optional<uint64_t> position;
    };

    void hand(Piece piece);
    void writePieces();

    NQAtomicFile& _file;
    NQContentDigest::Hasher _hasher; // the writing thread's
    bool _hashedBytesChanged = false;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Piece> _waiting;
    bool _writing = false;
    bool _ending = false;
    // Chunks written, emptied, to be filled again.
    std::vector<std::vector<uint8_t>> _emptied;
    std::thread _thread;
};
