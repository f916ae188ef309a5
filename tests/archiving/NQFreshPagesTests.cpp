#include "NQFoundation/archiving/NQFreshPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using Use = NQFreshPages::Use;

struct FreshPagesCase {
    std::size_t size;
    Use use;
};

class NQFreshPagesTest : public testing::TestWithParam<FreshPagesCase> {};

} // namespace

// Small and large blocks (from the heap below 64 KiB), sparse or written
// throughout (huge pages where the system gives them), read as zeros, hold what is written at both ends,
// and stay where they are when moved.
TEST_P(NQFreshPagesTest, ABlockReadsAsZerosAndKeepsWhatIsWritten) {
    const FreshPagesCase& block = GetParam();
    NQFreshPages pages(block.size, block.use);
    ASSERT_NE(pages.pages(), nullptr);
    EXPECT_EQ(pages.size(), block.size);
    auto* bytes = static_cast<uint8_t*>(pages.pages());
    EXPECT_TRUE(std::all_of(bytes, bytes + block.size, [](uint8_t byte) { return byte == 0; }));
    if (block.size > 0) {
        bytes[0] = 1;
        bytes[block.size - 1] = 2;
    }
    NQFreshPages moved(std::move(pages));
    EXPECT_EQ(pages.pages(), nullptr);
    EXPECT_EQ(pages.size(), 0u);
    EXPECT_EQ(moved.pages(), bytes);
    if (block.size > 0) {
        EXPECT_EQ(bytes[0], block.size == 1 ? 2 : 1);
        EXPECT_EQ(bytes[block.size - 1], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NQFreshPagesTest,
                         testing::Values(FreshPagesCase{0, Use::Sparse}, FreshPagesCase{1, Use::Sparse},
                                         FreshPagesCase{4096, Use::Throughout},
                                         FreshPagesCase{(std::size_t(64) << 10) - 1, Use::Sparse},
                                         FreshPagesCase{std::size_t(64) << 10, Use::Sparse},
                                         FreshPagesCase{(std::size_t(2) << 20) - 1, Use::Throughout},
                                         FreshPagesCase{std::size_t(5) << 20, Use::Sparse},
                                         FreshPagesCase{(std::size_t(5) << 20) + 12345, Use::Throughout},
                                         FreshPagesCase{std::size_t(4) << 20, Use::Throughout}),
                         [](const testing::TestParamInfo<FreshPagesCase>& info) {
                             return std::to_string(info.param.size) +
                                    (info.param.use == Use::Sparse ? "Sparse" : "Throughout");
                         });

// Blocks written throughout lie at multiples of the huge page size, so that
// the system may back them with huge pages.
TEST(NQFreshPages, ABlockWrittenThroughoutStartsAtAHugePageBoundary) {
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    for (std::size_t size : {hugePage, 3 * hugePage + 1}) {
        NQFreshPages pages(size, Use::Throughout);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pages.pages()) % hugePage, 0u) << size;
    }
}

namespace {

// How many of the block's small pages are in memory, from `from` on.
std::size_t residentPages(const NQFreshPages& pages, std::size_t from) {
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* start = static_cast<uint8_t*>(pages.pages()) + from;
    const std::size_t count = (pages.size() - from + pageSize - 1) / pageSize;
    std::vector<unsigned char> resident(count);
    if (mincore(start, count * pageSize, resident.data()) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(),
                                                  [](unsigned char page) { return (page & 1) != 0; }));
}

// Whether the system takes the pages of a mapping at once when asked.
bool systemTakesPagesAtOnce() {
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool takes = page != MAP_FAILED && madvise(page, pageSize, MADV_POPULATE_WRITE) == 0;
    if (page != MAP_FAILED) {
        munmap(page, pageSize);
    }
    return takes;
}

} // namespace

// What of a block written throughout lies on small pages is in memory from
// the start, before anything reads it; a sparse block takes nothing until written.
TEST(NQFreshPages, TheSmallPagesOfABlockWrittenThroughoutAreTakenAtOnce) {
    if (!systemTakesPagesAtOnce()) {
        GTEST_SKIP() << "the system takes no pages when asked";
    }
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        std::size_t size;
        Use use;
        std::size_t from;     // where the pages looked at start
        bool resident;
    };
    const Case cases[] = {
        {std::size_t(1) << 20, Use::Throughout, 0, true},
        {2 * hugePage + 5 * pageSize + 7, Use::Throughout, 2 * hugePage, true},
        {std::size_t(1) << 20, Use::Sparse, 0, false},
        {2 * hugePage + 5 * pageSize + 7, Use::Sparse, 2 * hugePage, false},
    };
    for (const Case& block : cases) {
        NQFreshPages pages(block.size, block.use);
        const std::size_t count = (block.size - block.from + pageSize - 1) / pageSize;
        EXPECT_EQ(residentPages(pages, block.from), block.resident ? count : 0u)
            << block.size << (block.use == Use::Sparse ? " sparse" : " throughout");
    }
}

// A table moved to another takes its elements along and leaves an empty one;
// an assignment lets the old block go.
TEST(NQFreshTable, ATableMovesItsElementsAndLeavesNone) {
    NQFreshTable<uint64_t> table(100000, Use::Throughout);
    EXPECT_EQ(table.size(), 100000u);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](uint64_t word) { return word == 0; }));
    table[99999] = 7;
    NQFreshTable<uint64_t> other(std::move(table));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_EQ(other[99999], 7u);
    other = NQFreshTable<uint64_t>(3);
    EXPECT_EQ(other.size(), 3u);
    EXPECT_EQ(other[2], 0u);
}
