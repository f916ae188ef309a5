/*
 * Checks how the base folders follow from the XDG variables and HOME, and how the program's own
 * folder name follows from the main bundle's identifier.
 */
#include "NQFoundation/defaults/NQXDGDirectories.h"

#include "bundle/NQBundleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

TEST(NQXDGDirectories, VariablesAndDefaults) {
    NQScopedEnvironmentVariable home("HOME", "/home/alice");
    NQScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/etc/xdg-config");
    // The XDG rules accept only absolute paths, so this relative one is ignored and dataHome()
    // falls back to the default below HOME.
    NQScopedEnvironmentVariable data("XDG_DATA_HOME", "relative/data");
    NQScopedEnvironmentVariable cache("XDG_CACHE_HOME", std::nullopt);
    EXPECT_EQ(NQXDGDirectories::configHome(), "/etc/xdg-config");
    EXPECT_EQ(NQXDGDirectories::dataHome(), "/home/alice/.local/share");
    EXPECT_EQ(NQXDGDirectories::cacheHome(), "/home/alice/.cache");
    // A variable that is set but empty must count as unset.
    NQScopedEnvironmentVariable emptyCache("XDG_CACHE_HOME", "");
    EXPECT_EQ(NQXDGDirectories::cacheHome(), "/home/alice/.cache");
}

TEST(NQXDGDirectories, ProgramFolderNameComesFromTheBundleIdentifier) {
    {
        NQMainBundleScope bundle("<key>CFBundleIdentifier</key><string>com.example.travel</string>");
        EXPECT_EQ(NQXDGDirectories::programFolderName(), "com.example.travel");
    }
    // None of these can serve as a single folder name: ".." would climb out, "com/example" would
    // add a level, and an empty one names nothing, so the fixed name is used.
    for (const char* unsafe : {"..", "com/example", ""}) {
        NQMainBundleScope bundle(std::string("<key>CFBundleIdentifier</key><string>") + unsafe + "</string>");
        EXPECT_EQ(NQXDGDirectories::programFolderName(), "NQObjectsModel") << unsafe;
    }
}
