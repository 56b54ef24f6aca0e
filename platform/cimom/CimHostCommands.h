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

    // Writes the verb's answer to `out`; throws CommandError.
    void run(const Command& command, std::ostream& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vrkcimom
