#pragma once
// Runs a shell command of a whole-program test and gathers what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace programtest {

struct CommandOutcome {
    int exitCode = -1;   // -1: it could not be started or did not exit
    std::string output;  // what it wrote to stdout
};

/// The command runs through the shell (the tests build their command lines
/// from fixed parts and paths of their own making).
inline CommandOutcome RunCommand(const std::string& command) {
    CommandOutcome r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace programtest
