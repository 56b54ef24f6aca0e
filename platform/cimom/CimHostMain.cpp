// cimhost: the command line over the host object manager.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "CimHostCommands.h"
#include "CommandLine.h"
#include "Host.h"
#include "ScriptRunner.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

int main(int argc, char** argv) {
    // Before any plug-in: what runs besides them (a sanitizer's thread).
    const std::size_t threadsBefore = Host::processThreads();
    Invocation inv;
    try {
        inv = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "cimhost: " << e.what() << "\n" << usageText();
        return 2;
    }
    if (inv.help) {
        std::cout << usageText();
        return 0;
    }
    if (inv.hasCommand && inv.command.verb == "init") {
        try {
            makeWorkingCopy(inv.command.args[0], inv.command.args.size() > 1 ? inv.command.args[1] : "standard");
        } catch (const std::exception& e) {
            std::cerr << "cimhost: init: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    // Without --root every run works on a fresh copy of the built-in server.
    std::unique_ptr<TemporaryServer> temporary;
    std::string root = inv.global.root;
    try {
        if (root.empty()) {
            temporary = std::make_unique<TemporaryServer>();
            root = temporary->root();
        } else if (::access((root + "/sim").c_str(), F_OK) != 0) {
            std::cerr << "cimhost: " << root << " is not a simulated server (no sim/ directory); "
                      << "make one with: cimhost init " << root << "\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "cimhost: " << e.what() << "\n";
        return 1;
    }
    ::setenv("VRK_ROOT", root.c_str(), 1);
    vrksim::setCallLimit(0);   // nobody reads the stand-ins' call records of a command-line run
    VRK::sys::setRoot(root);

    int rc = 0;
    {
        CimHostSession session(inv.global);
        rc = inv.hasCommand ? runOne(session, inv.command) : runScript(session, inv.global.script, inv.global.jobs);
        // The process ends with this session's host: it may leave the
        // plug-ins' libraries loaded for the exit.
        Host::keepLibrariesAtExit(threadsBefore);
    }
    return rc;
}
