/*
 * Turns the command line into options, or into the text to show instead of running. The loop reads
 * the arguments from left to right and returns at the first problem it meets. Checks that involve
 * several options wait until the loop has ended, so their order on the command line does not
 * matter. A repeated option replaces its earlier value, while a second bundle folder is refused.
 */
#include "NQExampleOptions.h"

#include "NQFoundation/defaults/NQXDGDirectories.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {
constexpr std::string_view usage =
    "usage: nqmodel [options] BUNDLE_FOLDER\n"
    "       nqmodel [options] --server URL --entry-point NAME [--entry-point-kind menu|panel|workwith]\n"
    "\n"
    "Loads the model of an application, the embedded application of a bundle\n"
    "folder or the application of a server, and prints what it holds.\n"
    "Progress goes to standard error, and so does a failure with the errors\n"
    "that caused it.\n"
    "\n"
    "options:\n"
    "  --no-cache        load from the source even when a cached model is usable\n"
    "  --reset           discard the embedded application's cached model first\n"
    "  --state FOLDER    where the user defaults and the model cache live\n"
    "                    (default: $XDG_CACHE_HOME/nqmodel)\n"
    "  --timeout SECONDS how long to wait for the load (default: 120)\n"
    "  --details         on failure, also print each error's domain, code and\n"
    "                    user information\n"
    "  --help            this text\n";

// Puts the complaint before the whole usage text. The flag makes main write to standard error and
// exit with 2.
NQExampleUsage error(std::string text) {
    return {"nqmodel: " + text + "\n\n" + std::string(usage), true};
}
} // namespace

std::variant<NQExampleOptions, NQExampleUsage> NQParseExampleOptions(int argc, const char* const* argv) {
    NQExampleOptions options;
    // Set before the loop, so that --state can replace it.
    options.stateFolder = NQXDGDirectories::cacheHome() / "nqmodel";
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Moves the loop's own index on to the value, so the loop's increment then steps past it:
        // an option at 0 takes argument 1 and reading goes on at 2. The next argument is taken
        // whatever it looks like, even one that starts with a dash.
        auto value = [&]() -> std::optional<std::string> {
            if (index + 1 >= arguments.size()) {
                return std::nullopt;
            }
            return std::string(arguments[++index]);
        };
        // Ends the parse at once: later arguments are not checked, but a mistake before it is
        // reported first.
        if (argument == "--help" || argument == "-h") {
            return NQExampleUsage{std::string(usage), false};
        } else if (argument == "--no-cache") {
            options.useCache = false;
        } else if (argument == "--reset") {
            options.reset = true;
        } else if (argument == "--details") {
            options.details = true;
        } else if (argument == "--server" || argument == "--entry-point" ||
                   argument == "--entry-point-kind" || argument == "--state" || argument == "--timeout") {
            std::optional<std::string> given = value();
            if (!given) {
                return error(std::string(argument) + " needs a value");
            }
            if (argument == "--server") {
                options.serverURL = *given;
            } else if (argument == "--entry-point") {
                options.entryPointName = *given;
            } else if (argument == "--entry-point-kind") {
                // Checked here because the host treats every kind other than "menu" as a work-with
                // entry point, so a misspelt one would pass unnoticed.
                if (*given != "menu" && *given != "panel" && *given != "workwith") {
                    return error("unknown entry-point kind '" + *given + "'");
                }
                options.entryPointKind = *given;
            } else if (argument == "--state") {
                options.stateFolder = *given;
            } else {
                int seconds = 0;
                auto [end, failure] = std::from_chars(given->data(), given->data() + given->size(), seconds);
                // The number must fill the whole argument: "30s" stops at the "s" and is refused,
                // as are "0", "-5" and a value too large for an int.
                if (failure != std::errc() || end != given->data() + given->size() || seconds <= 0) {
                    return error("--timeout needs a positive number of seconds");
                }
                options.timeoutSeconds = seconds;
            }
        } else if (!argument.empty() && argument.front() == '-') {
            // A folder whose name starts with a dash ends up here too; written as "./-name" it is
            // accepted.
            return error("unknown option " + std::string(argument));
        } else if (options.bundleFolder) {
            return error("one bundle folder only");
        } else {
            options.bundleFolder = std::filesystem::path(argument);
        }
    }
    if (options.bundleFolder && options.serverURL) {
        return error("a bundle folder or a server, not both");
    }
    if (options.serverURL && !options.entryPointName) {
        return error("--server needs --entry-point");
    }
    if (!options.bundleFolder && !options.serverURL) {
        return error("nothing to load");
    }
    // From here on exactly one of bundleFolder and serverURL is set, and a server comes with an
    // entry point name. The host dereferences them without asking again.
    return options;
}
