// The registry of named entries: registration order, replacement in place,
// removal, and the scoped stand-in that puts back what it replaced.

#include "NQFoundation/core/NQRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NQRegistry, KeepsTheOrderOfFirstRegistration) {
    NQRegistry<int> registry;
    registry.add("b", 1);
    registry.add("a", 2);
    registry.add("c", 3);
    // Adding a known name replaces its value but keeps its place, so the order stays b, a, c and
    // does not become b, c, a.
    registry.add("a", 20);
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(registry.find("a"), 20);
    EXPECT_EQ(registry.find("z"), std::nullopt);
    registry.remove("b");
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(registry.find("c"), 3);
    EXPECT_FALSE(registry.contains("b"));
}

TEST(NQRegistry, AScopedEntryPutsBackWhatItReplaced) {
    NQRegistry<std::string> registry;
    registry.add("reader", "library");
    registry.add("other", "library");
    {
        NQRegistry<std::string>::Scoped standIn(registry, "reader", "test");
        NQRegistry<std::string>::Scoped added(registry, "new", "test");
        EXPECT_EQ(registry.find("reader"), "test");
        EXPECT_EQ(registry.names(), (std::vector<std::string>{"reader", "other", "new"}));
    }
    EXPECT_EQ(registry.find("reader"), "library");
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"reader", "other"}));
}

} // namespace
