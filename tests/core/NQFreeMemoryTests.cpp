// Handing free memory back to the system: what a thread allocated and freed
// stops being resident.

#include "NQFoundation/core/NQFreeMemory.h"
#include "support/NQTestProcess.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs the disabled test of this name in a process of its own: whether it passed.
bool passesInAFreshProcess(const std::string& test, std::string& output) {
    const NQTestProcessResult result =
        NQRunTestProcess({std::filesystem::read_symlink("/proc/self/exe").string(),
                          "--gtest_filter=NQFreeMemory.DISABLED_" + test, "--gtest_also_run_disabled_tests"});
    output = result.standardOutput;
    return result.exitStatus == 0;
}

TEST(NQFreeMemory, WhatAThreadFreedStopsBeingResident) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory itself";
#endif
    constexpr std::size_t blocks = 32 * 1024;
    constexpr std::size_t blockBytes = 1024;
    std::unique_ptr<char[]> last;
    std::size_t before = 0;
    std::size_t freed = 0;
    // Small blocks come from the thread's own heap; the one kept last stops
    // the heap from shrinking by itself when the others go.
    std::thread([&] {
        std::vector<std::unique_ptr<char[]>> kept;
        for (std::size_t i = 0; i < blocks; ++i) {
            kept.push_back(std::make_unique<char[]>(blockBytes));
            kept.back()[0] = 1;
        }
        last = std::make_unique<char[]>(blockBytes);
        kept.clear();
        before = residentBytes();
        EXPECT_TRUE(NQReleaseFreeMemory());
        freed = before - residentBytes();
    }).join();
    EXPECT_GT(freed, blocks * blockBytes / 2);
}

// Run by the test below in a process of its own: a heap that earlier tests
// left with free blocks of several megabytes would serve the block from one.
TEST(NQFreeMemory, DISABLED_LargeBlocksStayMappedInAFreshProcess) {
    // What the library's initialisation does for every process that uses it.
    NQKeepLargeBlocksMapped();
    // Freed, a larger block would raise the threshold past the next one.
    auto larger = std::make_unique<char[]>(4 * NQLargeBlockBytes);
    larger[0] = 1;
    larger.reset();
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    auto block = std::make_unique<char[]>(NQLargeBlockBytes);
    block[0] = 1;
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + NQLargeBlockBytes) << "the block has a mapping of its own";
}

TEST(NQFreeMemory, LargeBlocksStayMappedAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator maps blocks its own way";
#endif
    std::string output;
    EXPECT_TRUE(passesInAFreshProcess("LargeBlocksStayMappedInAFreshProcess", output)) << output;
}

// Run by the test below in a process of its own, whose main heap has not
// yet been trimmed or grown by earlier tests.
TEST(NQFreeMemory, DISABLED_FreedRoomAtTheTopOfAHeapStaysInAFreshProcess) {
    // What the library's initialisation does for every process that uses it.
    NQKeepLargeBlocksMapped();
    // Blocks as a document's values take them, freed before the next document.
    constexpr std::size_t blockBytes = 32 * 1024;
    constexpr std::size_t blocks = NQKeptFreeTopBytes / blockBytes * 3 / 4;
    std::vector<std::unique_ptr<char[]>> values;
    for (std::size_t i = 0; i < blocks; ++i) {
        values.push_back(std::make_unique<char[]>(blockBytes));
        values.back()[blockBytes - 1] = 1;
    }
    while (!values.empty()) {
        values.pop_back();
    }
    EXPECT_GE(mallinfo2().keepcost, blocks * blockBytes) << "the heap gave back the room at its top";
}

TEST(NQFreeMemory, FreedRoomAtTheTopOfAHeapStays) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    std::string output;
    EXPECT_TRUE(passesInAFreshProcess("FreedRoomAtTheTopOfAHeapStaysInAFreshProcess", output)) << output;
}

// The mapping of this process that holds `address`: its size, whether it is
// writable, and how much of it is resident.
struct Mapping {
    std::size_t size = 0;
    bool writable = false;
    std::size_t residentBytes = 0;
};

Mapping mappingHolding(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    Mapping found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        char dash = 0;
        std::string permissions;
        std::istringstream fields(line);
        if (fields >> std::hex >> start >> dash >> end >> permissions && dash == '-') {
            if (inside) {
                break;
            }
            inside = start <= at && at < end;
            found = {end - start, permissions.starts_with("rw"), 0};
        } else if (inside && line.starts_with("Rss:")) {
            std::istringstream(line.substr(4)) >> found.residentBytes;
            found.residentBytes *= 1024;
        }
    }
    return inside ? found : Mapping{};
}

// Run by the test below in a process of its own, where a thread's heap is
// fresh: in this one, earlier tests' threads left theirs grown.
TEST(NQFreeMemory, DISABLED_RoomMadeInAFreshThreadHeapIsWritableNotResident) {
    // What the library's initialisation does for every process that uses it.
    NQKeepLargeBlocksMapped();
    constexpr std::size_t room = 3 * NQLargeBlockBytes;
    std::thread([&] {
        NQMakeRoomInThreadHeap(room);
        auto block = std::make_unique<char[]>(64);
        const Mapping mapping = mappingHolding(block.get());
        EXPECT_TRUE(mapping.writable);
        EXPECT_GE(mapping.size, room - NQLargeBlockBytes / 2) << "the heap grew by the room at once";
        EXPECT_LT(mapping.residentBytes, NQLargeBlockBytes / 4) << "the room takes no memory";
    }).join();
}

TEST(NQFreeMemory, RoomMadeInAThreadHeapIsWritableNotResident) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    int overcommit = 0;
    std::ifstream("/proc/sys/vm/overcommit_memory") >> overcommit;
    if (overcommit == 2) {
        GTEST_SKIP() << "under strict overcommit the allocator unmaps what a heap gives back, room included";
    }
    std::string output;
    EXPECT_TRUE(passesInAFreshProcess("RoomMadeInAFreshThreadHeapIsWritableNotResident", output)) << output;
}

} // namespace
