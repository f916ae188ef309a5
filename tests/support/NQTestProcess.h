#pragma once

#include <chrono>
#include <string>
#include <vector>

// What a program run by a test did.
struct NQTestProcessResult {
    // The exit status, or -1 when the program did not exit by itself in time
    // (or could not be started, or ended by a signal).
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs a program with these arguments (the first is the program's path) and
// this process's environment, with standard input empty, and collects both
// outputs. A program still running at the timeout is killed.
NQTestProcessResult NQRunTestProcess(const std::vector<std::string>& arguments,
                                     std::chrono::seconds timeout = std::chrono::seconds(60));
