// The example host run as its users run it, against a loopback server that
// publishes the sample application as one package: what it prints when the
// load succeeds and, for each way a load fails, the report that names why.

#include "model/load/NQLoadTestSupport.h"
#include "support/NQTestClosedPort.h"
#include "support/NQTestHTTPServer.h"
#include "support/NQTestProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Rooted at the source folder given by the build and not at the working directory, so the tests
// can be started from anywhere.
const std::filesystem::path sampleApplication =
    std::filesystem::path(NQ_SOURCE_DIR) / "examples" / "sample-app";

// Binary mode keeps the bytes unchanged for packaging. A file that cannot be opened gives an empty
// string, not an error.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// Every "{name}" of the text replaced by its value.
std::string filledIn(std::string text, const std::map<std::string, std::string>& values) {
    // Names are handled in map order, so a value that itself contains a later name's placeholder
    // would be filled in too. Placeholders without a value stay as they are, which is how "{any}"
    // survives until matches() sees it.
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at)) {
            text.replace(at, placeholder.size(), value);
            // Continues behind the inserted value; a value containing its own placeholder would
            // otherwise be replaced without end.
            at += value.size();
        }
    }
    return text;
}

// What a run prints from its report of the failure on: the last lines of standard error.
std::string failureReport(const std::string& standardError) {
    // The search takes the last report, and the added 1 skips the newline before it. A report on
    // the very first line has no newline before it, but then the whole text is the report already.
    const std::size_t start = standardError.rfind("\nnqmodel: ");
    return start == std::string::npos ? standardError : standardError.substr(start + 1);
}

// Whether the text is the pattern, where "{any}" stands for any text (what
// the network library adds about a failed connection, such as its timing).
bool matches(std::string_view text, std::string_view pattern) {
    constexpr std::string_view any = "{any}";
    const std::size_t first = pattern.find(any);
    if (first == std::string_view::npos) {
        return text == pattern;
    }
    // Text before the first "{any}" must match literally at the start. For "refused (7 ms)"
    // against "refused ({any})", the nine characters of "refused (" are removed here, and the
    // remaining "7 ms)" has to end with ")".
    if (!text.starts_with(pattern.substr(0, first))) {
        return false;
    }
    text.remove_prefix(first);
    pattern.remove_prefix(first + any.size());
    const std::size_t next = pattern.find(any);
    const std::string_view piece = pattern.substr(0, next);
    // After the last "{any}" the rest of the pattern is tied to the end of the text, so comparing
    // the ending is enough.
    if (next == std::string_view::npos) {
        return text.size() >= piece.size() && text.ends_with(piece);
    }
    // Each occurrence of the next piece is tried, since an early one may leave a remainder that
    // does not fit while a later one does. The recursive call gets a pattern that still begins
    // with the piece.
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) {
        if (matches(text.substr(at), pattern)) {
            return true;
        }
    }
    return false;
}

// How the server publishes the application: the sample's documents as the
// package "app.ios.nqqv", with some replaced (or, with none, left out), and
// the version document beside it.
struct Publication {
    // File names with their new contents; nullopt removes the document from the package.
    std::vector<std::pair<std::string, std::optional<std::string>>> changedDocuments;
    bool withPackage = true;
    bool withVersion = true;
};

struct HostCase {
    std::string name;
    Publication publication;
    // Placeholders: {server} (the application's address), {closed} (an address
    // that refuses connections), {sample} (the sample application's folder).
    std::vector<std::string> arguments;
    // The expected end of standard error, which may use the placeholders above and also "{any}".
    std::string report;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const HostCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

// Publishes an application in a temporary folder, serves it on the loopback interface and runs the
// host against it. A test calls publish() first and run() second, because filling in the arguments
// needs the server's address.
class NQExampleHostTest : public testing::Test {
protected:
    void publish(const Publication& publication) {
        const std::filesystem::path metadata = folder.path() / "server" / "FieldNotes" / "nqmetadata";
        std::filesystem::create_directories(metadata);
        std::map<std::string, std::string> documents;
        for (const auto& entry : std::filesystem::directory_iterator(sampleApplication)) {
            if (entry.path().extension() == ".json") {
                documents[entry.path().filename().string()] = contentsOf(entry.path());
            }
        }
        // Changes are applied after the sample has been read, so they win over its documents; a
        // name the sample does not have is added.
        for (const auto& [name, contents] : publication.changedDocuments) {
            if (contents) {
                documents[name] = *contents;
            } else {
                documents.erase(name);
            }
        }
        // The unnamed stream is closed at the end of the statement, so the package is complete on
        // disk before the server starts.
        if (publication.withPackage) {
            std::ofstream(metadata / "app.ios.nqqv", std::ios::binary) << NQMakeZip(documents);
        }
        if (publication.withVersion) {
            // Takes the version document from the changed set, so the copy beside the package
            // agrees with the one inside it.
            std::ofstream(metadata / "nqversion.json", std::ios::binary) << documents["nqversion.json"];
        }
        server = std::make_unique<NQTestHTTPServer>(folder.path() / "server");
    }

    // The state folder lies in the test's own folder, so nothing stored by another test's run can
    // stand in for a download. Caller arguments follow the fixed ones and have their placeholders
    // filled in.
    NQTestProcessResult run(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{NQ_EXAMPLE_HOST, "--state", (folder.path() / "state").string(),
                                         "--timeout", "30"};
        for (const std::string& argument : arguments) {
            command.push_back(filledIn(argument, placeholders()));
        }
        return NQRunTestProcess(command);
    }

    // Built anew on each call, as the server's address exists only after publish(); calling it
    // earlier would dereference a null pointer.
    std::map<std::string, std::string> placeholders() const {
        return {{"server", server->baseURL() + "FieldNotes/"},
                {"closed", closed.baseURL() + "FieldNotes/"},
                {"sample", sampleApplication.string()}};
    }

    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the server reads from this folder.
    NQLoadTestFolder folder;
    std::unique_ptr<NQTestHTTPServer> server;
    NQTestClosedPort closed;
};

TEST_F(NQExampleHostTest, LoadsFromTheServerShowingTheDownloadOfThePackage) {
    publish({});
    NQTestProcessResult result = run({"--server", "{server}", "--entry-point", "Home"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_NE(result.standardOutput.find("  name: Home\n"), std::string::npos) << result.standardOutput;
    EXPECT_NE(result.standardOutput.find("from: server\n"), std::string::npos) << result.standardOutput;
    // The sample's package is a few kilobytes: one line, that of the whole package.
    const std::uintmax_t size =
        std::filesystem::file_size(folder.path() / "server" / "FieldNotes" / "nqmetadata" / "app.ios.nqqv");
    char kilobytes[32];
    // Kilobytes are counted as 1000 bytes with one decimal, so a package of 4321 bytes gives "4.3
    // kB". The same text is expected twice, as received and as total, because the line reports the
    // finished download.
    std::snprintf(kilobytes, sizeof kilobytes, "%.1f kB", static_cast<double>(size) / 1e3);
    EXPECT_NE(result.standardError.find(std::string("] downloading app.ios.nqqv: ") + kilobytes + " of " +
                                        kilobytes + "\n"),
              std::string::npos)
        << result.standardError;
}

class NQExampleHostFailureTest : public NQExampleHostTest, public testing::WithParamInterface<HostCase> {};

// Besides the exit status and the report, standard output must be empty, so that a failed load
// cannot be mistaken for a partial result. The addresses are filled in before matching, which
// leaves "{any}" as the only wildcard.
TEST_P(NQExampleHostFailureTest, ReportsTheCause) {
    publish(GetParam().publication);
    NQTestProcessResult result = run(GetParam().arguments);
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    const std::string report = failureReport(result.standardError);
    const std::string expected = filledIn(GetParam().report, placeholders());
    EXPECT_TRUE(matches(report, expected)) << report << "\nis not\n" << expected;
    EXPECT_TRUE(result.standardOutput.empty()) << result.standardOutput;
}

// The lambda turns each case's name into part of the test name, so names must be unique and made
// of characters GoogleTest allows, without spaces. In Publication, the first braces are the
// changed documents and the flags after them are withPackage and withVersion, so {{}, true, false}
// lacks only the version document. In CorruptDocument the text breaks off after 34 bytes, hence
// "byte 34" in the report; changing that text means changing the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NQExampleHostFailureTest,
    testing::Values(
        HostCase{"NoPackage",
                 {{}, false},
                 {"--server", "{server}", "--entry-point", "Home"},
                 "nqmodel: the load failed:\n"
                 "  The zipped metadata could not be loaded\n"
                 "  caused by: The server has no {server}nqmetadata/app.ios.nqqv (404).\n"
                 "             URL: {server}nqmetadata/app.ios.nqqv\n"
                 "             HTTP status: 404 (not found)\n"},
        HostCase{"NoVersionDocument",
                 {{}, true, false},
                 {"--server", "{server}", "--entry-point", "Home"},
                 "nqmodel: the load failed:\n"
                 "  The metadata nqversion could not be loaded\n"
                 "  caused by: The server has no {server}nqmetadata/nqversion.json (404).\n"
                 "             URL: {server}nqmetadata/nqversion.json\n"
                 "             HTTP status: 404 (not found)\n"},
        HostCase{"RefusedConnection",
                 {},
                 {"--server", "{closed}", "--entry-point", "Home"},
                 "nqmodel: the load failed:\n"
                 "  The zipped metadata could not be loaded\n"
                 "  caused by: Could not load {closed}nqmetadata/app.ios.nqqv: Couldn't connect to server: "
                 "Connection refused ({any})\n"
                 "             URL: {closed}nqmetadata/app.ios.nqqv\n"},
        HostCase{
            "WrongEntryPoint",
            {},
            {"--server", "{server}", "--entry-point", "NoSuch"},
            "nqmodel: the load failed:\n"
            "  Error reading Business Components list.\n"
            "  caused by: No application document nosuch.nqapp.json for the entry point 'NoSuch', and no "
            "bc_list.json in its place: is 'NoSuch' the name of the application's entry point?\n"},
        HostCase{
            "CorruptDocument",
            {{{"home.settings.json", R"({"Config": {"instanceProperties": )"}}},
            {"--server", "{server}", "--entry-point", "Home"},
            "nqmodel: the load failed:\n"
            "  The JSON document \"home.settings.json\" could not be parsed: premature EOF at byte 34\n"},
        HostCase{"DocumentNamingWhatIsNotThere",
                 {{{"atts.json", R"({"atts": []})"}}},
                 {"--server", "{server}", "--entry-point", "Home"},
                 "nqmodel: the load failed:\n"
                 "  The attribute NoteId definition was not found\n"
                 "  at note.bc: NqObject.Structure.Levels[0].Attributes[0]\n"},
        HostCase{"FileForBundleFolder",
                 {},
                 {"{sample}/Info.plist"},
                 "nqmodel: cannot read the bundle {sample}/Info.plist:\n"
                 "  The bundle folder {sample}/Info.plist is a file, not a folder.\n"}),
    [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

} // namespace
