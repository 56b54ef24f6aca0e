// What `cimhost help [TOPIC]`, `cimhost VERB --help` and `cimhost
// --version` print.
#pragma once

#include <string>
#include <vector>

namespace vrkcimom {

// The help on a verb, on "paths" (writing and quoting object paths), or,
// for "", on cimhost as a whole.  Throws UsageError for any other topic.
std::string helpText(const std::string& topic = "");

// One line: the program, its version and the broker the plug-ins meet.
std::string versionText();

// When each plug-in first does its periodic work in a run: the
// executive's tick (about a second of the run each) of its first
// "PerformWork", and the ticks between two.
struct FirstPoll {
    const char* provider;  // "VRKFan"
    const char* what;      // "fans"
    unsigned tick;
    unsigned every;
};
const std::vector<FirstPoll>& firstPolls();

}  // namespace vrkcimom
