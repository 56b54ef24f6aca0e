// The command line of cimhost:
//
//   cimhost [--root DIR] [--json] [--principal USER] [--registrations DIR]... VERB ARGS...
//   cimhost [global options] [--jobs N] --script FILE   (one verb per line; "-" is stdin)
//   cimhost help [VERB | paths]     (also cimhost --help, cimhost VERB --help)
//   cimhost --version
//
// Parsing only; the verbs are carried out by CimHostCommands.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vrkcimom {

struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct Command {
    std::string verb;
    std::vector<std::string> args;               // positional arguments after the verb
    std::map<std::string, std::string> options;  // "--role" -> "Antecedent"
    std::string where;                           // "script:3" for messages, "" on the command line

    std::string option(const std::string& name, const std::string& fallback = "") const;
    bool hasOption(const std::string& name) const { return options.count(name) != 0; }
};

struct GlobalOptions {
    std::string root;                        // --root
    bool json = false;                       // --json
    std::string script;                      // --script
    std::string principal;                   // --principal
    std::vector<std::string> registrations;  // --registrations: read these directories instead of the default
    // --jobs: how many of a script's consecutive read requests are served
    // at once (1: one after another).
    unsigned jobs = 1;
};

struct Invocation {
    bool help = false;     // --help: print the help and do nothing else
    bool version = false;  // --version
    GlobalOptions global;
    bool hasCommand = false;
    Command command;  // when no --script
};

Invocation parseCommandLine(const std::vector<std::string>& argv);  // without argv[0]
// Checks a verb with its arguments and options against the verb table.
Command parseCommand(const std::vector<std::string>& words, const std::string& where = "");
// Splits a script line into words: blanks separate, '...' and "..." quote,
// backslash escapes the next character outside single quotes, # starts a
// comment.  An unterminated quote is a UsageError.
std::vector<std::string> splitWords(const std::string& line);

// Every verb with its usage line ("ei PATH"), in the order help lists them.
std::vector<std::pair<std::string, std::string>> verbUsages();
// The line that follows a usage error: where the help on it is.
std::string usageHint(const std::vector<std::string>& argv);

}  // namespace vrkcimom
