#pragma once
// Runs a program with arguments (no shell in between) and collects what it
// writes to standard output and error, for the tests that drive the program
// as a person would.

#include <functional>
#include <string>
#include <vector>

namespace kqtest {

struct ProgramRun {
    int status = -1;         // exit status; -1 when it did not start or did not exit normally
    std::string output;      // standard output and error, interleaved; then the signal that ended it, if one did
    long peakKilobytes = 0;  // the most memory the program held at once (resident)
};

// `alongside`, when given, runs on a thread of its own with the program's
// process id while the program runs (to send it a signal, say); the run
// ends when both have.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::function<void(int pid)>& alongside = {});

// The processes below `pid` (children, theirs, ...) whose name (as
// /proc/PID/stat gives it, at most 15 characters) begins with `prefix`.
std::vector<int> descendantProcesses(int pid, const std::string& prefix);
// Whether process `pid` still runs (a zombie counts as ended).
bool processRuns(int pid);
// A port of 127.0.0.1 where nothing listens (one the system gave and took
// back): an address there cannot be reached.
int closedLoopbackPort();

// `script` with every "WITHIN n" bound multiplied by `scale`.
std::string scaledBounds(const std::string& script, int scale);
// What `runScript` multiplies the bounds of this build's scripts by.
int scriptBoundScale();

// Runs the program headless with `args` and an automation script: the
// script is written into `dir`, and the program keeps its data in `dir`/data.
// In a sanitizer build, whose programs run several times slower, the
// script's bounds are scaled (KQ_SCRIPT_BOUND_SCALE, tests/support's build).
ProgramRun runScript(const std::string& program, const std::string& dir, const std::string& script,
                     std::vector<std::string> args);

}  // namespace kqtest
