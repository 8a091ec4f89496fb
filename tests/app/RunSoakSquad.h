#pragma once
// Runs the built `soaksquad` executable (SOAKSQUAD_EXE, set by the test target) with a command line and collects
// its exit code and output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace soak::test {

struct Result {
    int exitCode;
    std::string out;
};

enum class Stderr { Merged, Dropped };

inline Result RunSoakSquad(const std::string& args, Stderr stderrMode = Stderr::Merged) {
    const std::string cmd =
        std::string(SOAKSQUAD_EXE) + " " + args + (stderrMode == Stderr::Merged ? " 2>&1" : " 2>/dev/null");
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace soak::test
