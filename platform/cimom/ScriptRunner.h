// Carrying out cimhost's verbs: one verb, or a script of them.
#pragma once

#include <string>

#include "CimHostCommands.h"

namespace vrkcimom {

// Runs one verb; its answer is written to the answers (AnswerStream.h)
// only when the whole verb succeeded, so a failure never leaves half an
// answer there.  A failure goes to stderr.  Returns the exit code.
int runOne(CimHostSession& session, const Command& command);

// Runs a script (a file, or stdin for "-"), one verb per line, stopping at
// the first line that fails, and returns the exit code.  With `jobs` above
// one, a run of consecutive verbs that only read is served on up to `jobs`
// threads: the requests for one plug-in in the script's order, different
// plug-ins at once.  The answers, failures and exit code are those of the
// lines run one after another, in the script's order; any other verb waits
// until every line before it has been answered, and runs alone.
int runScript(CimHostSession& session, const std::string& file, unsigned jobs);

}  // namespace vrkcimom
