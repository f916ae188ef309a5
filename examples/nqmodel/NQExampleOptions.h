#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

// What the example host was asked to do.
struct NQExampleOptions {
    // Load the embedded application of a bundle folder...
    std::optional<std::filesystem::path> bundleFolder;
    // ...or the application of a server, starting at an entry point.
    std::optional<std::string> serverURL;
    std::optional<std::string> entryPointName;
    // "menu", "panel" or "workwith".
    std::string entryPointKind = "menu";

    // Where the host keeps its user defaults and the model cache.
    std::filesystem::path stateFolder;
    bool useCache = true;
    // Discards the cached model of the embedded application first.
    bool reset = false;
    // Seconds to wait for the load.
    int timeoutSeconds = 120;
    // On failure, also each error's domain, code and whole user information.
    bool details = false;
};

// The options, or the text to show (usage or what was wrong).
struct NQExampleUsage {
    std::string text;
    bool isError = false;
};

std::variant<NQExampleOptions, NQExampleUsage> NQParseExampleOptions(int argc, const char* const* argv);
