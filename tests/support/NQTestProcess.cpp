/*
 * Spawns a program with its two outputs on pipes and polls both until end of file or the deadline,
 * then reaps it. Reading both at once matters: a program that fills one pipe while the other is
 * awaited would block. Failures before the start return the default result, with status -1 and
 * empty texts.
 */
#include "support/NQTestProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace {

// The two ends of a pipe, closed when it goes.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        // Close-on-exec keeps these descriptors out of the program, which gets just the copies
        // that dup2 makes as its standard outputs.
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            ends[0] = ends[1] = -1;
        }
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end) {
        if (ends[end] >= 0) {
            ::close(ends[end]);
            ends[end] = -1;
        }
    }
};

} // namespace

NQTestProcessResult NQRunTestProcess(const std::vector<std::string>& arguments,
                                     std::chrono::seconds timeout) {
    NQTestProcessResult result;
    Pipe output;
    Pipe error;
    if (arguments.empty() || output.ends[0] < 0 || error.ends[0] < 0) {
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.ends[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go, or the reads would never meet end of file and every run
    // would last until the timeout.
    output.closeEnd(1);
    error.closeEnd(1);
    if (spawned != 0) {
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::array<pollfd, 2> ends{{{output.ends[0], POLLIN, 0}, {error.ends[0], POLLIN, 0}}};
    std::array<std::string*, 2> texts{&result.standardOutput, &result.standardError};
    bool timedOut = false;
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (::poll(ends.data(), ends.size(), static_cast<int>(left.count())) < 0) {
            continue;
        }
        for (std::size_t index = 0; index < ends.size(); ++index) {
            // A closed pipe reports POLLHUP though only POLLIN was asked for; the read then
            // returns 0 and the entry becomes -1, which poll ignores.
            if (ends[index].fd < 0 || ends[index].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t count = ::read(ends[index].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[index]->append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                ends[index].fd = -1;
            }
        }
    }
    if (timedOut) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 gives 3; a program ended by a signal, or killed here at the deadline, keeps
    // -1, with the output read so far.
    if (!timedOut && WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    }
    return result;
}
