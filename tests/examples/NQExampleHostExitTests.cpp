// The example host against servers that fail in the ways real ones do: each
// load ends within the host's timeout with an error and exit status 1, and
// the host exits cleanly (under the sanitizers' leak checker too, as the
// host inherits their options from the test).

#include "NQFoundation/files/NQTemporaryFolder.h"
#include "support/NQTestHTTPServer.h"
#include "support/NQTestProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the example host on the server with a short timeout of its own.
NQTestProcessResult runHost(const std::string& serverURL) {
    const NQTemporaryFolder folder = NQTemporaryFolder::create("nq-host-test").value();
    return NQRunTestProcess({NQ_EXAMPLE_HOST, "--state", (folder.path() / "state").string(), "--server",
                             serverURL, "--entry-point", "Home", "--entry-point-kind", "menu", "--timeout",
                             "3"});
}

void expectAFailedLoad(const NQTestProcessResult& run, const std::string& what, const std::string& message) {
    EXPECT_EQ(run.exitStatus, 1) << what << ":\n" << run.standardError;
    EXPECT_NE(run.standardError.find("nqmodel: " + message), std::string::npos) << what << ":\n"
                                                                                << run.standardError;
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
