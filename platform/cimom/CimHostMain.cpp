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
#include "OutputSpool.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

// Runs one verb; its output is written only when the whole verb succeeded,
// so a failure never leaves half an answer on stdout.
int runOne(CimHostSession& session, const Command& command) {
    OutputSpool out;
    try {
        session.run(command, out);
    } catch (const CommandError& e) {
        std::cerr << "cimhost: " << (command.where.empty() ? "" : command.where + ": ") << e.what() << "\n";
        return e.exitCode();
    }
    std::cout << std::flush;
    if (!out.copyTo(stdout)) {
        std::cerr << "cimhost: cannot write the answer\n";
        return 1;
    }
    return 0;
}

int runScript(CimHostSession& session, const std::string& file) {
    std::ifstream f;
    std::istream* in = &std::cin;
    if (file != "-") {
        struct stat st;
        if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::cerr << "cimhost: cannot read script " << file << ": it is a directory\n";
            return 2;
        }
        f.open(file);
        if (!f) {
            std::cerr << "cimhost: cannot read script " << file << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        in = &f;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(*in, line)) {
        ++lineNo;
        std::string where = (file == "-" ? std::string("stdin") : file) + ":" + std::to_string(lineNo);
        Command command;
        try {
            // Every text reaches the host as a C string: a NUL would cut it.
            if (line.find('\0') != std::string::npos) throw UsageError(where + ": the line holds a NUL byte");
            auto words = splitWords(line);
            if (words.empty()) continue;
            command = parseCommand(words, where);
        } catch (const UsageError& e) {
            std::cerr << "cimhost: " << e.what() << "\n";
            return 2;
        }
        int rc = runOne(session, command);
        if (rc != 0) return rc;
    }
    if (in->bad()) {
        std::cerr << "cimhost: cannot read script " << file << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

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
        rc = inv.hasCommand ? runOne(session, inv.command) : runScript(session, inv.global.script);
        // The process ends with this session's host: it may leave the
        // plug-ins' libraries loaded for the exit.
        Host::keepLibrariesAtExit(threadsBefore);
    }
    return rc;
}
