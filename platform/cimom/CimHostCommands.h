// The verbs of cimhost, carried out on one host for the whole process (so a
// script shares one loaded suite between its lines).
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "CommandLine.h"

namespace vrkcimom {

// A verb that failed: the text for stderr and the exit code.
class CommandError : public std::runtime_error {
public:
    CommandError(const std::string& what, int exitCode = 1) : std::runtime_error(what), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

class CimHostSession {
public:
    explicit CimHostSession(const GlobalOptions& options);
    ~CimHostSession();
    CimHostSession(const CimHostSession&) = delete;
    CimHostSession& operator=(const CimHostSession&) = delete;

    // Writes the verb's answer to `out`; throws CommandError.  Once the
    // host is up, verbs that only read may run on several threads at once.
    void run(const Command& command, std::ostream& out);

    // A verb that only reads: an enumeration, a get, an association or
    // reference request or their names, a class or its names, the class
    // table.  Nothing it does changes what a later request answers.
    static bool onlyReads(const Command& command);
    // Whether the host has been made (the first verb that needs it makes it).
    bool hostReady() const;
    // Makes the host now; false when it cannot be made (the next verb that
    // needs it fails with the reason).
    bool makeHost();
    // A request to come, before the host is made: the host the session
    // makes next opens the libraries of the plug-ins such requests reach
    // ahead, in the order told, while it starts.  Nothing once the host
    // is up, or for a verb that names no class.
    void expect(const Command& command);
    // The plug-in ("library:provider") the request reaches first; "" when
    // the host answers it itself, or the request names no registered class.
    std::string firstProviderOf(const Command& command);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vrkcimom
