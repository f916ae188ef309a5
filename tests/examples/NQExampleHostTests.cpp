// The example host against servers that fail in the ways real ones do: each
// load ends within the host's timeout with an error and exit status 1, and
// the host exits cleanly (under the sanitizers' leak checker too, as the
// host inherits their options from the test).

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "support/NQTestHTTPServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

struct HostRun {
    int exitStatus = -1;
    std::string errorOutput;
};

// Runs the example host on the server with a short timeout of its own.
HostRun runHost(const std::string& serverURL) {
    const NQTemporaryFolder folder = NQTemporaryFolder::create("nq-host-test").value();
    const std::string errorFile = (folder.path() / "stderr").string();
    std::vector<std::string> arguments{NQ_EXAMPLE_HOST,
                                       "--state",
                                       (folder.path() / "state").string(),
                                       "--server",
                                       serverURL,
                                       "--entry-point",
                                       "Home",
                                       "--entry-point-kind",
                                       "menu",
                                       "--timeout",
                                       "3"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    HostRun run;
    if (::posix_spawn(&child, NQ_EXAMPLE_HOST, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            run.exitStatus = WEXITSTATUS(status);
        } else {
            run.exitStatus = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    auto bytes = NQFiles::dataWithContentsOfFile(errorFile);
    if (bytes) {
        run.errorOutput.assign(bytes->begin(), bytes->end());
    }
    return run;
}

void expectAFailedLoad(const HostRun& run, const std::string& what, const std::string& message) {
    EXPECT_EQ(run.exitStatus, 1) << what << ":\n" << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("nqmodel: " + message), std::string::npos) << what << ":\n"
                                                                              << run.errorOutput;
}

TEST(NQExampleHost, AStalledServerEndsAtTheHostsTimeout) {
    NQTestHTTPServer server;
    server.respondSlowly("/FieldNotes/nqmetadata/home.ios.nqqv");
    server.respondSlowly("/FieldNotes/nqmetadata/app.ios.nqqv");
    expectAFailedLoad(runHost(server.baseURL() + "FieldNotes/"), "stalled",
                      "the load did not end within 3 s");
}

TEST(NQExampleHost, FailingServersEndTheLoadWithAnError) {
    NQTestHTTPServer failing;
    failing.respond("/FieldNotes/nqmetadata/home.ios.nqqv", 500, "boom");
    failing.respond("/FieldNotes/nqmetadata/app.ios.nqqv", 500, "boom");
    expectAFailedLoad(runHost(failing.baseURL() + "FieldNotes/"), "500", "the load failed");

    NQTestGarbageServer dropping("");
    expectAFailedLoad(runHost(dropping.baseURL() + "FieldNotes/"), "dropped", "the load failed");

    NQTestGarbageServer elsewhere("");
    NQTestHTTPServer redirecting;
    for (const std::string package : {"home", "app"}) {
        const std::string path = "/FieldNotes/nqmetadata/" + package + ".ios.nqqv";
        redirecting.route(path, [&elsewhere, path](const NQTestHTTPRequest&) {
            return NQTestHTTPResponse{
                302, "", "text/plain", {{"Location", elsewhere.baseURL() + path.substr(1)}}, {}};
        });
    }
    expectAFailedLoad(runHost(redirecting.baseURL() + "FieldNotes/"), "redirected", "the load failed");
}

} // namespace
