/*
 * Passes pieces through a bounded queue to one writing thread, which appends or overwrites in the
 * order they came and hashes what it appends. One mutex guards the queue, the emptied chunks and
 * the two state flags, and one condition variable tells both sides of changes.
 */
#include "NQFoundation/archiving/NQArchiveFileOutput.h"

#include <utility>

namespace {
// The pieces that may wait for the writing thread beside the one it writes.
constexpr std::size_t waitingPieces = 4;
} // namespace

// The thread is the last member declared, so all that writePieces() uses is built before it
// starts.
NQArchiveFileOutput::NQArchiveFileOutput(NQAtomicFile& file)
    : _file(file), _thread([this] { writePieces(); }) {}

// The writing thread ends only on an empty queue, so pieces still waiting are written before the
// join returns.
NQArchiveFileOutput::~NQArchiveFileOutput() {
    {
        std::scoped_lock lock(_mutex);
        _ending = true;
    }
    _changed.notify_all();
    _thread.join();
}

void NQArchiveFileOutput::take(std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> emptied;
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _waiting.size() < waitingPieces; });
        _waiting.push_back({std::move(chunk), std::nullopt});
        if (!_emptied.empty()) {
            emptied = std::move(_emptied.back());
            _emptied.pop_back();
        }
    }
    _changed.notify_all();
    chunk = std::move(emptied);
}

// The bytes are copied because they are written later, when the caller's may be gone.
void NQArchiveFileOutput::overwrite(uint64_t position, std::span<const uint8_t> bytes) {
    _hashedBytesChanged = true;
    hand({std::vector<uint8_t>(bytes.begin(), bytes.end()), position});
}

void NQArchiveFileOutput::hand(Piece piece) {
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _waiting.size() < waitingPieces; });
        _waiting.push_back(std::move(piece));
    }
    _changed.notify_all();
}

NQContentDigest::Digest NQArchiveFileOutput::digest() {
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _waiting.empty() && !_writing; });
    }
    // The hasher saw only appended bytes, so an overwrite makes its digest stale. The wait above
    // has left the writing thread idle, so the hasher and the file can be used here.
    if (!_hashedBytesChanged) {
        return _hasher.finish();
    }
    NQContentDigest::Hasher again;
    _file.read([&](std::span<const uint8_t> piece) { again.update(piece); });
    return again.finish();
}

void NQArchiveFileOutput::writePieces() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return !_waiting.empty() || _ending; });
        if (_waiting.empty()) {
            return;
        }
        Piece piece = std::move(_waiting.front());
        _waiting.pop_front();
        // Set under the lock that took the piece out; otherwise digest() could find the queue
        // empty while the piece is still being written.
        _writing = true;
        lock.unlock();
        _changed.notify_all();
        if (piece.position) {
            _file.overwrite(*piece.position, piece.bytes);
        } else {
            _file.append(piece.bytes);
            _hasher.update(piece.bytes);
        }
        piece.bytes.clear();
        lock.lock();
        if (!piece.position) {
            _emptied.push_back(std::move(piece.bytes));
        }
        _writing = false;
        _changed.notify_all();
    }
}
