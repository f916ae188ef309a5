/*
 * Checks a key-value preference store that keeps its values in a property list file. Values are
 * written through one object and read back through a new object on the same path, so what is
 * compared has gone through the disk and not just through memory. The file is written by
 * synchronize() or, failing that, when the object is destroyed. The last two tests turn to the
 * shared standard instance: replacing it, resetting it, and the path its file gets from the
 * configuration folder and the bundle identifier.
 */
#include "NQFoundation/defaults/NQUserDefaults.h"

#include "NQFoundation/bundle/NQPropertyListSerialization.h"
#include "NQFoundation/defaults/NQXDGDirectories.h"
#include "bundle/NQBundleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(NQUserDefaults, ValuesArePersistedBySynchronize) {
    NQTestFolder folder;
    // Nothing in the test creates "prefs", so synchronize() has to cope with a parent folder that
    // may not exist yet.
    std::filesystem::path file = folder.path() / "prefs" / "defaults.plist";
    {
        NQUserDefaults defaults(file);
        defaults.setString("https://example.com/", "server_address_preference");
        defaults.setBool(true, "advanced_reset_preference");
        defaults.setInteger(-5, "count");
        defaults.setDouble(2.5, "ratio");
        EXPECT_TRUE(defaults.setObject(NQValue::array({NQValue::string("a")}), "list"));
        EXPECT_TRUE(defaults.synchronize());
    }
    // Reading the file with the serializer, without the store, proves that the key and value are
    // plain property list content; a fault shared by the store's own reader and writer would
    // otherwise cancel out.
    auto stored = NQPropertyListSerialization::propertyListWithContentsOfFile(file);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["server_address_preference"], NQValue::string("https://example.com/"));

    NQUserDefaults reread(file);
    EXPECT_EQ(reread.stringForKey("server_address_preference"), "https://example.com/");
    EXPECT_TRUE(reread.boolForKey("advanced_reset_preference"));
    EXPECT_EQ(reread.integerForKey("count"), -5);
    EXPECT_EQ(reread.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(reread.objectForKey("list"), NQValue::array({NQValue::string("a")}));

    // Removing a key and setting its string to nullopt must both leave the key out of the next
    // write, while the untouched boolean survives the rewrite.
    reread.removeObjectForKey("count");
    reread.setString(std::nullopt, "server_address_preference");
    EXPECT_TRUE(reread.synchronize());
    NQUserDefaults third(file);
    EXPECT_TRUE(third.objectForKey("count").isAbsent());
    EXPECT_FALSE(third.stringForKey("server_address_preference"));
    EXPECT_TRUE(third.boolForKey("advanced_reset_preference"));
}

TEST(NQUserDefaults, ChangesAreWrittenWhenTheObjectGoesAway) {
    NQTestFolder folder;
    std::filesystem::path file = folder.path() / "defaults.plist";
    // The temporary is destroyed at the end of this statement, so its destructor has to write the
    // file before the next line opens it; there is no call to synchronize().
    NQUserDefaults(file).setString("Main", "server_main_entry_point_preference");
    EXPECT_EQ(NQUserDefaults(file).stringForKey("server_main_entry_point_preference"), "Main");
}

TEST(NQUserDefaults, ReadingsOfMissingAndOtherKinds) {
    NQTestFolder folder;
    NQUserDefaults defaults(folder.path() / "defaults.plist");
    EXPECT_FALSE(defaults.stringForKey("missing"));
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    // The getters convert where they can: the string "YES" reads as true and the integer 12 as
    // "12", but a dictionary has no string form and gives an empty optional.
    defaults.setObject(NQValue::string("YES"), "flag");
    defaults.setObject(NQValue::integer(12), "number");
    defaults.setObject(NQValue::dictionary({}), "table");
    EXPECT_TRUE(defaults.boolForKey("flag"));
    EXPECT_EQ(defaults.stringForKey("number"), "12");
    EXPECT_FALSE(defaults.stringForKey("table"));
    // A null value is refused with false, and the key stays absent instead of being stored as
    // null.
    EXPECT_FALSE(defaults.setObject(NQValue::null(), "refused"));
    EXPECT_FALSE(defaults.objectForKey("refused"));
}

TEST(NQUserDefaults, UnreadableFileStartsEmpty) {
    NQTestFolder folder;
    // Content that cannot be parsed counts as no values at all, and the next synchronize()
    // replaces it with a readable file.
    std::filesystem::path file = folder.write("defaults.plist", "garbage");
    NQUserDefaults defaults(file);
    EXPECT_EQ(defaults.dictionaryRepresentation(), NQValue::dictionary({}));
    defaults.setBool(true, "flag");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_TRUE(NQUserDefaults(file).boolForKey("flag"));
}

TEST(NQUserDefaults, ConcurrentWritersLoseNothing) {
    NQTestFolder folder;
    NQUserDefaults defaults(folder.path() / "defaults.plist");
    std::vector<std::thread> threads;
    // Four threads write 50 distinct keys each, "key0-0" to "key3-49", so one lost update would
    // bring the count below 200.
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&defaults, thread] {
            for (int index = 0; index < 50; ++index) {
                defaults.setInteger(index, "key" + std::to_string(thread) + "-" + std::to_string(index));
                // Mixes reads with the other threads' writes; the key may not exist yet, so the
                // result is ignored.
                defaults.objectForKey("key0-0");
            }
            defaults.synchronize();
        });
    }
    // The threads use the store by reference, so they must end before it is inspected or
    // destroyed; destroying a joinable std::thread would also terminate the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 200u);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(NQUserDefaults(defaults.filePath()).dictionaryRepresentation().size(), 200u);
}

TEST(NQUserDefaults, StandardDefaultsCanBeReplaced) {
    NQTestFolder folder;
    auto replacement = std::make_shared<NQUserDefaults>(folder.path() / "standard.plist");
    NQScopedStandardUserDefaults standard(replacement);
    EXPECT_EQ(NQUserDefaults::standardUserDefaults(), replacement);
    // Passing nullptr drops the replacement, and the next request yields an instance on the
    // standard path.
    NQUserDefaults::setStandardUserDefaults(nullptr);
    EXPECT_NE(NQUserDefaults::standardUserDefaults(), replacement);
    EXPECT_EQ(NQUserDefaults::standardUserDefaults()->filePath(),
              NQUserDefaults::standardUserDefaultsFilePath());
}

TEST(NQUserDefaults, StandardFileLivesUnderTheXDGConfigurationFolder) {
    NQMainBundleScope bundle("<key>CFBundleIdentifier</key><string>com.example.app</string>");
    EXPECT_EQ(NQUserDefaults::standardUserDefaultsFilePath(),
              NQXDGDirectories::configHome() / "NQObjectsModel" / "com.example.app.plist");
}
