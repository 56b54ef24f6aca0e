// What an attacker plants in place of a verified package's files: a flash
// library or its dependency.  Loading either, or calling the flash entry,
// appends a line to the file that VRK_WZ_PLANTED_LOG names, so a test sees
// any of it run.  Each planted library includes this once.
#pragma once

#include <cstdlib>
#include <fstream>

namespace {

void mark(const char* what) {
    if (const char* log = std::getenv("VRK_WZ_PLANTED_LOG"))
        std::ofstream(log, std::ios::app) << what << "\n";
}

__attribute__((constructor)) void loaded() { mark("loaded"); }

}  // namespace
