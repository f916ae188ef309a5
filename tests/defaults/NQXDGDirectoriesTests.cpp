#include "NQFoundation/defaults/NQXDGDirectories.h"

#include "bundle/NQBundleTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one test and restores them afterwards.
class EnvironmentScope {
public:
    void set(const char* name, const char* value) {
        const char* saved = std::getenv(name);
        _saved.push_back({name, saved ? std::optional<std::string>(saved) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentScope() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace

TEST(NQXDGDirectories, VariablesAndDefaults) {
    EnvironmentScope environment;
    environment.set("HOME", "/home/alice");
    environment.set("XDG_CONFIG_HOME", "/etc/xdg-config");
    environment.set("XDG_DATA_HOME", "relative/data");
    environment.set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(NQXDGDirectories::configHome(), "/etc/xdg-config");
    EXPECT_EQ(NQXDGDirectories::dataHome(), "/home/alice/.local/share");
    EXPECT_EQ(NQXDGDirectories::cacheHome(), "/home/alice/.cache");
    environment.set("XDG_CACHE_HOME", "");
    EXPECT_EQ(NQXDGDirectories::cacheHome(), "/home/alice/.cache");
}

TEST(NQXDGDirectories, ProgramFolderNameComesFromTheBundleIdentifier) {
    {
        NQMainBundleScope bundle("<key>CFBundleIdentifier</key><string>com.example.travel</string>");
        EXPECT_EQ(NQXDGDirectories::programFolderName(), "com.example.travel");
    }
    for (const char* unsafe : {"..", "com/example", ""}) {
        NQMainBundleScope bundle(std::string("<key>CFBundleIdentifier</key><string>") + unsafe + "</string>");
        EXPECT_EQ(NQXDGDirectories::programFolderName(), "NQObjectsModel") << unsafe;
    }
}
