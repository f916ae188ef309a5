#include "NQFoundation/archiving/NQSlotTable.h"
#include "NQFoundation/core/NQStableHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A set of numbers kept the way the table's users keep theirs: a slot holds
// the hash's low half and the place of its entry, from 1.
class NumberSet {
public:
    // Whether the number was new.
    bool add(uint64_t number) {
        const uint64_t hash = NQStableHash::mixBits(number);
        _table.reserveOneMore([this](uint64_t slot) { return NQStableHash::mixBits(_numbers[place(slot)]); });
        uint64_t& slot = _table.slotFor(hash, [&](uint64_t slot) {
            return (slot >> 32) == (hash & UINT32_MAX) && _numbers[place(slot)] == number;
        });
        if (slot != 0) {
            return false;
        }
        slot = (hash << 32) | (_numbers.size() + 1);
        _table.added();
        _numbers.push_back(number);
        return true;
    }
    void clear() {
        _table.clear();
        _numbers.clear();
    }

private:
    static std::size_t place(uint64_t slot) { return static_cast<std::size_t>(slot & UINT32_MAX) - 1; }
    NQSlotTable _table;
    std::vector<uint64_t> _numbers;
};

} // namespace

TEST(NQSlotTable, FindsEveryEntryAsItGrows) {
    NumberSet set;
    for (uint64_t number = 0; number < 100000; ++number) {
        ASSERT_TRUE(set.add(number * 7)) << number;
    }
    for (uint64_t number = 0; number < 100000; ++number) {
        ASSERT_FALSE(set.add(number * 7)) << number;
    }
    EXPECT_TRUE(set.add(3));
    set.clear();
    EXPECT_TRUE(set.add(7)) << "a cleared table holds nothing";
    EXPECT_FALSE(set.add(7));
}
