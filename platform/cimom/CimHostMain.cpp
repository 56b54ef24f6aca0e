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

#include "AnswerStream.h"
#include "BuiltinServers.h"
#include "CimHostCommands.h"
#include "CommandHelp.h"
#include "CommandLine.h"
#include "Host.h"
#include "Logger.h"
#include "ScriptRunner.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "Utf8Text.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

// Writes `text` as the answer; 1 when it cannot be written.
int answer(const std::string& text) {
    answers() << text << std::flush;
    return answers() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any plug-in: what runs besides them (a sanitizer's thread).
    const std::size_t threadsBefore = Host::processThreads();
    // First of all: nothing a plug-in prints can reach the answers.
    keepAnswersApart();
    // The log settings are read now, so a bad one is told even by a run
    // that logs nothing.
    Logger::takes(Logger::Level::Error);
    const std::vector<std::string> args(argv + 1, argv + argc);
    Invocation inv;
    try {
        inv = parseCommandLine(args);
        if (inv.help) return answer(helpText());
        if (inv.version) return answer(versionText());
        if (inv.hasCommand && inv.command.verb == "help")
            return answer(helpText(inv.command.args.empty() ? "" : inv.command.args[0]));
    } catch (const UsageError& e) {
        std::cerr << "cimhost: " << e.what() << "\n" << usageHint(args) << "\n";
        return 2;
    }
    if (inv.hasCommand && inv.command.verb == "init") {
        try {
            makeWorkingCopy(inv.command.args[0],
                            inv.command.args.size() > 1 ? inv.command.args[1] : "standard");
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
            std::cerr << "cimhost: " << shownText(root) << " is not a simulated server (no sim/ directory); "
                      << "make one with: cimhost init " << shownText(root) << "\n";
            return 2;
        } else if (const std::string server = vrksim::builtinServerOf(root); !server.empty()) {
            // Every working copy starts from it: it stays as shipped.
            std::cerr << "cimhost: " << shownText(root) << " is the built-in server \"" << server
                      << "\", which is never changed; make a working copy to use with: cimhost init DIR "
                      << server << "\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "cimhost: " << e.what() << "\n";
        return 1;
    }
    ::setenv("VRK_ROOT", root.c_str(), 1);
    vrksim::setCallLimit(0);  // nobody reads the stand-ins' call records of a command-line run
    VRK::sys::setRoot(root);

    int rc = 0;
    {
        CimHostSession session(inv.global);
        rc = inv.hasCommand ? runOne(session, inv.command)
                            : runScript(session, inv.global.script, inv.global.jobs);
        // The process ends with this session's host: it may leave the
        // plug-ins' libraries loaded for the exit.
        Host::keepLibrariesAtExit(threadsBefore);
    }
    if (std::fflush(answerFile()) != 0 && rc == 0) rc = 1;
    return rc;
}
