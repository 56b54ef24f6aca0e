// The SMBIOS table of a working copy, changed through its description
// (sim/smbios.json), from which the binary table the plug-ins read is built
// again.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "RunProgram.h"
#include "SimState.h"

namespace vrktest {

// Changes the description of the working copy at `root` with `edit`, then
// builds its table from it.
inline void rewriteSmbios(const std::string& root,
                          const std::function<void(vrksim::json& structures)>& edit) {
    const std::string description = root + "/sim/smbios.json";
    vrksim::json table = vrksim::json::parse(std::ifstream(description));
    edit(table["structures"]);
    std::ofstream(description) << table.dump(1);
    const ProgramResult built = runProgram({"python3", VRK_SOURCE_DIR "/sim/tools/smbios-build", description,
                                            root + "/vmfs/devices/char/mem/smbios"});
    ASSERT_EQ(built.status, 0) << "smbios-build";
}

// Every serial number of the table (system, chassis and blades, processors,
// memory devices, the maker's virtual identity) made of blanks only, as on
// a server whose serials were never programmed.
inline void smbiosSerialsOfBlanks(const std::string& root) {
    rewriteSmbios(root, [](vrksim::json& structures) {
        for (vrksim::json& structure : structures)
            for (vrksim::json& field : structure["fields"])
                if (field[0] == "Serial Number") field[2] = "        ";
    });
}

}  // namespace vrktest
