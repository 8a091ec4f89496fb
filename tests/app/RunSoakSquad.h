#pragma once
// Runs the built `soaksquad` executable (SOAKSQUAD_EXE, set by the test target) with a command line and collects
// its exit code and output.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace soak::test {

struct Result {
    int exitCode;
    std::string out;
    std::string err;  ///< only with Stderr::Separate
};

/// Merged: stderr joins `out` (2>&1). Dropped: only stdout. Separate: stdout in `out`, stderr in `err`.
enum class Stderr { Merged, Dropped, Separate };

inline Result RunSoakSquad(const std::string& args, Stderr stderrMode = Stderr::Merged) {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("soaksquad-stderr-" + std::to_string(getpid()));
    const std::string redirect = stderrMode == Stderr::Merged    ? " 2>&1"
                                 : stderrMode == Stderr::Dropped ? " 2>/dev/null"
                                                                 : " 2>'" + errFile.string() + "'";
    const std::string cmd = std::string(SOAKSQUAD_EXE) + " " + args + redirect;
    Result r{-1, {}, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stderrMode == Stderr::Separate) {
        std::ifstream in(errFile, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        in.close();
        std::filesystem::remove(errFile);
    }
    return r;
}

/// A run as the play tests read it: only what the game prints on stdout (its log on stderr is dropped).
inline Result RunStdoutOnly(const std::string& args) {
    return RunSoakSquad(args, Stderr::Dropped);
}

}  // namespace soak::test
