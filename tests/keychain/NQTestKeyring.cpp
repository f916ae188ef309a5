/*
 * Brings up a private D-Bus session bus and a GNOME Keyring daemon for the tests, and ends both
 * when the process exits. shared() does this once, under a mutex: it makes the temporary folder,
 * has startDaemons() start the bus and then the keyring, and puts the bus address into the
 * environment. That order is fixed, since the keyring needs the address which the bus prints on
 * its standard output. spawn() forks and executes each program, and secretServiceIsOwned() asks
 * the bus whether the keyring has taken its name yet.
 */
#include "keychain/NQTestKeyring.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace nqtest {
namespace {

// One deadline covers both daemons, so time spent waiting for the bus is taken from the keyring's
// share.
constexpr auto startTimeLimit = std::chrono::seconds(10);

// PATH is searched here, before the fork, because the child may not allocate memory. An unset PATH
// falls back to /usr/bin:/bin, and empty entries are skipped.
std::optional<std::filesystem::path> findProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Starts a program with the given environment; its standard input and output
// are the descriptors given (-1: /dev/null and the log), its errors go to
// the log. The child gets SIGTERM when the test process ends.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int standardInput, int standardOutput, const std::filesystem::path& log) {
    // A program that is not found gives -1 without a fork, and a failed fork gives -1 too, so
    // callers test for a pid above zero.
    std::optional<std::filesystem::path> program = findProgram(arguments.front());
    if (!program) {
        return -1;
    }
    // Both pointer arrays are also built before the fork. They point into the caller's strings,
    // and execve needs a null pointer at the end of each.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();

    pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    // The child: only async-signal-safe calls until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died before prctl took effect, and then the signal would never come; a
    // changed parent pid reveals that.
    if (::getppid() != parent) {
        ::_exit(127);
    }
    // Append mode lets the daemons and dbus-send share one log without overwriting each other's
    // lines.
    int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The copies dup2 makes below do not carry the close-on-exec flag, so they stay open while the
    // pipes' own descriptors close at execve.
    int nullFile = ::open("/dev/null", O_RDONLY);
    ::dup2(standardInput >= 0 ? standardInput : nullFile, STDIN_FILENO);
    ::dup2(standardOutput >= 0 ? standardOutput : logFile, STDOUT_FILENO);
    ::dup2(logFile, STDERR_FILENO);
    ::execve(program->c_str(), argv.data(), envp.data());
    ::_exit(127);
}

// The wait leaves no zombie and makes sure the process has ended on return. A pid of -1 must not
// reach kill(), which would then signal every process it may.
void endProcess(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

// Reads one line from the descriptor, waiting at most until the deadline.
std::optional<std::string> readLine(int descriptor, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{descriptor, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // At least 1 ms, since a negative timeout would let poll wait without limit. A timeout or
        // an interrupted call goes back to the deadline check.
        if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) {
            continue;
        }
        char byte = 0;
        // End of file means the writer quit before finishing its line; the partial line is
        // dropped.
        if (::read(descriptor, &byte, 1) != 1) {
            return std::nullopt;
        }
        if (byte == '\n') {
            return line;
        }
        line += byte;
    }
    return std::nullopt;
}

} // namespace

NQTestKeyring* NQTestKeyring::shared() {
    static std::mutex mutex;
    static std::unique_ptr<NQTestKeyring> keyring;
    static bool tried = false;
    std::scoped_lock lock(mutex);
    if (!tried) {
        // Set before the attempt, so that a failed start is not repeated for each test; later
        // calls just report the failure again.
        tried = true;
        auto folder = NQTemporaryFolder::create("nq-keyring");
        if (!folder) {
            ADD_FAILURE() << folder.error().description();
            return nullptr;
        }
        keyring.reset(new NQTestKeyring(std::move(*folder)));
        // After a failure the destructor ends whichever daemon had already started.
        if (!keyring->startDaemons()) {
            keyring.reset();
        } else {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", keyring->_busAddress.c_str(), 1);
        }
    }
    if (!keyring) {
        ADD_FAILURE() << "the test keyring is not running";
    }
    return keyring.get();
}

// Suite A, test B and suffix "c" give nq.tests.A.B.c. It must be called while a test runs, since
// current_test_info() is null otherwise.
std::string NQTestKeyring::serviceForCurrentTest(std::string_view suffix) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string service = "nq.tests." + std::string(test->test_suite_name()) + "." + test->name();
    if (!suffix.empty()) {
        service += ".";
        service += suffix;
    }
    return service;
}

bool NQTestKeyring::startDaemons() {
    const std::filesystem::path& folder = _folder.path();
    for (const char* name : {"run", "data", "config", "cache"}) {
        std::filesystem::create_directory(folder / name);
    }
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Built from scratch instead of copied, so the daemons do not inherit the user's own bus
    // address or XDG folders.
    std::vector<std::string> environment = {
        "PATH=" + std::string(path ? path : "/usr/bin:/bin"),
        "HOME=" + folder.string(),
        "XDG_RUNTIME_DIR=" + (folder / "run").string(),
        "XDG_DATA_HOME=" + (folder / "data").string(),
        "XDG_CONFIG_HOME=" + (folder / "config").string(),
        "XDG_CACHE_HOME=" + (folder / "cache").string(),
        "LANG=C",
    };
    const auto deadline = std::chrono::steady_clock::now() + startTimeLimit;
    const std::filesystem::path log = folder / "daemons.log";

    int addressPipe[2];
    if (::pipe2(addressPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the test bus";
        return false;
    }
    _busPid = spawn({"dbus-daemon", "--session", "--address=unix:path=" + (folder / "bus").string(), "--nofork",
                     "--nopidfile", "--print-address=1"},
                    environment, -1, addressPipe[1], log);
    ::close(addressPipe[1]);
    // The parent's write end is closed by now, so a bus that dies gives end of file here instead
    // of a wait until the deadline.
    std::optional<std::string> address = _busPid > 0 ? readLine(addressPipe[0], deadline) : std::nullopt;
    ::close(addressPipe[0]);
    if (!address || address->empty()) {
        ADD_FAILURE() << "the test bus (dbus-daemon) did not start; scripts/install-deps installs it";
        return false;
    }
    _busAddress = *address;
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + _busAddress);

    int passwordPipe[2];
    if (::pipe2(passwordPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the keyring password";
        return false;
    }
    // With --unlock the daemon reads the password from standard input up to its end, so the write
    // end has to be closed after the password is sent.
    _keyringPid = spawn({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"}, environment,
                        passwordPipe[0], -1, log);
    ::close(passwordPipe[0]);
    constexpr std::string_view password = "test";
    bool passwordSent =
        ::write(passwordPipe[1], password.data(), password.size()) == static_cast<ssize_t>(password.size());
    ::close(passwordPipe[1]);
    if (_keyringPid <= 0 || !passwordSent) {
        ADD_FAILURE() << "the test keyring (gnome-keyring-daemon) did not start; scripts/install-deps installs it";
        return false;
    }
    // The daemon takes its name on the bus a moment after it started.
    while (!secretServiceIsOwned()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "the test keyring did not appear on the test bus";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool NQTestKeyring::secretServiceIsOwned() const {
    int replyPipe[2];
    if (::pipe2(replyPipe, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t pid = spawn({"dbus-send", "--bus=" + _busAddress, "--print-reply", "--dest=org.freedesktop.DBus", "/",
                       "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"},
                      {"PATH=/usr/bin:/bin"}, -1, replyPipe[1], _folder.path() / "daemons.log");
    ::close(replyPipe[1]);
    std::string reply;
    char buffer[256];
    // Reads to end of file before waiting for the child, so a long reply cannot fill the pipe and
    // block it.
    for (ssize_t count; pid > 0 && (count = ::read(replyPipe[0], buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(replyPipe[0]);
    if (pid > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    // An empty reply, as after a failed spawn, counts as not owned, and startDaemons() asks again
    // until its deadline.
    return reply.find("boolean true") != std::string::npos;
}

// The keyring ends first, while its bus is still up. Members are destroyed after this body, so the
// folder outlasts both daemons.
NQTestKeyring::~NQTestKeyring() {
    endProcess(_keyringPid);
    endProcess(_busPid);
}

} // namespace nqtest
