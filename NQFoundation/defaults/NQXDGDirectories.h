#pragma once

#include <filesystem>
#include <string>

// The user's base folders of the XDG base-directory convention, where this
// platform keeps what the mobile platform keeps in its application sandbox.
// A variable that is unset, empty or not an absolute path gives the
// convention's default under $HOME.
class NQXDGDirectories {
public:
    NQXDGDirectories() = delete;

    // $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path configHome();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path dataHome();
    // $XDG_CACHE_HOME, else ~/.cache.
    static std::filesystem::path cacheHome();

    // The folder name of this program under those folders: the main bundle's
    // identifier when it is one path segment, else "NQObjectsModel".
    static std::string programFolderName();
};
