// Runs one of the build's test tools (bin/<tool> --root COPY ...) on a
// fresh copy of a reference server and parses its output, one JSON document
// per line.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempServer.h"

namespace vrktest {

inline std::vector<nlohmann::json> toolLines(const std::string& tool, const std::string& server,
                                             const std::vector<std::string>& options = {}) {
    vrksim::TempServer copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server);
    std::vector<std::string> argv{std::string(VRK_BUILD_DIR) + "/bin/" + tool, "--root", copy.dir()};
    argv.insert(argv.end(), options.begin(), options.end());
    const ProgramResult r = runProgram(argv, {"VRK_LOG=none"});
    EXPECT_EQ(0, r.status) << tool << ": " << r.out;
    std::vector<nlohmann::json> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace vrktest
