/*
 * Hands out ids from the thread's block while one is in scope and has ids left, otherwise from a
 * shared atomic counter. Ids found in archives push that counter past them, directly or through a
 * PendingUses that keeps just the largest until commit. Blocks are cut from the same counter.
 */
#include "NQObjectsModel/model/NQElementIds.h"

#include <atomic>
#include <limits>
#include <utility>

namespace {

std::atomic<uint64_t>& counter() {
    static std::atomic<uint64_t> next{1};
    return next;
}

// This thread's block: the next id and the end; empty outside a block scope.
thread_local uint64_t blockNext = 0;
thread_local uint64_t blockEnd = 0;

} // namespace

uint64_t NQElementIds::next() {
    if (blockNext < blockEnd) {
        return blockNext++;
    }
    return counter().fetch_add(1, std::memory_order_relaxed);
}

void NQElementIds::didUse(uint64_t id) {
    // The largest possible id is kept as it is, since adding 1 would wrap to 0 and the counter
    // would not move.
    const uint64_t following = id == std::numeric_limits<uint64_t>::max() ? id : id + 1;
    uint64_t next = counter().load(std::memory_order_relaxed);
    // A failed exchange reloads next, so the counter is raised but not lowered: at 10, id 4
    // changes nothing and id 12 moves it to 13.
    while (next < following && !counter().compare_exchange_weak(next, following, std::memory_order_relaxed)) {
    }
}

void NQElementIds::didUse(uint64_t id, const NQKeyedUnarchiver& coder) {
    if (auto* pending = dynamic_cast<PendingUses*>(coder.context())) {
        pending->note(id);
        return;
    }
    didUse(id);
}

void NQElementIds::PendingUses::note(uint64_t id) {
    uint64_t largest = _largest.load(std::memory_order_relaxed);
    while (largest < id && !_largest.compare_exchange_weak(largest, id, std::memory_order_relaxed)) {
    }
}

void NQElementIds::PendingUses::commit() const {
    didUse(_largest.load(std::memory_order_relaxed));
}

void NQElementIds::restart() {
    counter().store(1, std::memory_order_relaxed);
}

uint64_t NQElementIds::reserveBlocks(std::size_t count) {
    // With the counter at 5 and a count of 3, this answers 5 and leaves the counter at 196613; the
    // blocks start at 5, 65541 and 131077.
    return counter().fetch_add(count * blockSize, std::memory_order_relaxed);
}

NQElementIds::BlockScope::BlockScope(uint64_t first)
    : _previousNext(std::exchange(blockNext, first)),
      _previousEnd(std::exchange(blockEnd, first + blockSize)) {}

NQElementIds::BlockScope::~BlockScope() {
    blockNext = _previousNext;
    blockEnd = _previousEnd;
}
