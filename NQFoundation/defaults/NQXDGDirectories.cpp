/*
 * Resolves base folders from the environment on each call, so a changed variable takes effect at
 * once; the folders are only named here, not created.
 */
#include "NQFoundation/defaults/NQXDGDirectories.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQSafePath.h"

#include <cstdlib>

namespace {

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute()) {
        return home;
    }
    return "/tmp";
}

std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& defaultBelowHome) {
    const char* configured = std::getenv(variable);
    // An empty value fails the absolute-path test too. With XDG_CONFIG_HOME set to "conf" and HOME
    // to "/home/user", configHome() gives "/home/user/.config".
    if (configured && std::filesystem::path(configured).is_absolute()) {
        return configured;
    }
    return homeFolder() / defaultBelowHome;
}

} // namespace

std::filesystem::path NQXDGDirectories::configHome() {
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path NQXDGDirectories::dataHome() {
    return baseFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path NQXDGDirectories::cacheHome() {
    return baseFolder("XDG_CACHE_HOME", ".cache");
}

std::string NQXDGDirectories::programFolderName() {
    std::optional<std::string> identifier = NQBundle::mainBundle()->bundleIdentifier();
    // checkSegment() answers with an error when the identifier cannot serve as one path segment,
    // hence the negation.
    return identifier && !NQSafePath::checkSegment(*identifier) ? *identifier : "NQObjectsModel";
}
