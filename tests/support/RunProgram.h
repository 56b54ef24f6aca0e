// Runs an outside program for a test, with an argument list (no shell), and
// collects its standard output and exit status.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vrktest {

struct ProgramResult {
    bool started = false;  // false: the program could not be run (not installed)
    int status = -1;       // exit status, or -1 when it did not exit normally
    std::string out;       // standard output
};

// argv[0] is looked up in PATH when it has no "/".  `env` entries
// ("NAME=value") are added to (or replace) the test's environment.
ProgramResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// True when `name` is an executable found in PATH (or is a path to one).
bool haveProgram(const std::string& name);

}  // namespace vrktest
