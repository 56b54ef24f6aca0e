/*
 * Turns words into checked commands, for a shell command line or a line of a script.
 * parseCommandLine() takes the global options up to the first word that is not one and hands the
 * rest to parseCommand(), which checks them against a static table of verbs and then applies the
 * extra rules of single verbs. splitWords() does for a script line what a shell does for a command
 * line. Errors of form are thrown as UsageError; whether a path, class or property exists is not
 * looked at here.
 */
#include "CommandLine.h"

#include <set>

#include "CimNames.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

// Each option listed in a row takes exactly one value, since parseCommand() consumes the next word
// for it. A bare switch cannot be expressed here.
struct VerbSpec {
    const char* verb;
    // Counts the words after the verb that are neither options nor their values: for ai PATH
    // --role R that is 1.
    int minArgs;
    int maxArgs;  // -1: no limit
    std::set<std::string> options;
    const char* usage;
};

// The general help lists the verbs in the order of these rows.
const std::vector<VerbSpec>& verbs() {
    static const std::vector<VerbSpec> table = {
        // clang-format off
        {"ei", 1, 1, {}, "ei PATH"},
        {"ein", 1, 1, {}, "ein PATH"},
        {"gi", 1, 1, {}, "gi PATH"},
        {"ai", 1, 1, {"--assoc-class", "--result-class", "--role", "--result-role"},
         "ai PATH [--assoc-class C] [--result-class C] [--role R] [--result-role R]"},
        {"ain", 1, 1, {"--assoc-class", "--result-class", "--role", "--result-role"},
         "ain PATH [--assoc-class C] [--result-class C] [--role R] [--result-role R]"},
        {"ri", 1, 1, {"--result-class", "--role"}, "ri PATH [--result-class C] [--role R]"},
        {"rin", 1, 1, {"--result-class", "--role"}, "rin PATH [--result-class C] [--role R]"},
        {"mi", 2, -1, {}, "mi PATH NAME=VALUE..."},
        {"cm", 2, -1, {}, "cm PATH METHOD [ARG=VALUE...]"},
        {"classes", 0, 0, {}, "classes"},
        {"gc", 1, 1, {}, "gc NAMESPACE:CLASS"},
        {"ecn", 1, 1, {}, "ecn NAMESPACE[:CLASS]"},
        {"serve", 0, 0, {"--port", "--root", "--users"}, "serve [--port N] [--root DIR] [--users FILE]"},
        {"run", 0, -1, {"--seconds", "--simulated-seconds"},
         "run [--seconds N | --simulated-seconds N] [SECOND:KEY=VALUE...]"},
        {"sim", 2, 3, {}, "sim get KEY | sim set KEY VALUE"},
        {"init", 1, 2, {}, "init DIR [SERVER]"},
        {"repo", 0, 0, {}, "repo"},
        {"start-suite", 0, 0, {}, "start-suite"},
        {"call", 2, 2, {}, "call PROVIDER PATH"},
        {"enable", 1, 1, {}, "enable PROVIDER"},
        {"disable", 1, 1, {}, "disable PROVIDER"},
        {"wait", 1, 1, {}, "wait MILLISECONDS"},
        {"help", 0, 1, {}, "help [VERB | paths]"},
        // clang-format on
    };
    return table;
}

// A count of seconds as run takes it: digits only, at most 999999.
bool wholeSeconds(const std::string& s) {
    // Six digits at most keep a later conversion from overflowing. 0 passes; an empty string, -5
    // and 1.5 do not.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() <= 6;
}

// --jobs: a whole number from 1 to kMaxJobs.
constexpr unsigned kMaxJobs = 64;
unsigned jobCount(const std::string& s) {
    // The length and digit tests come first because std::stoul() throws its own exception on text
    // such as "x". 64 passes, 65 fails by value, 100 by length and 00 for being zero.
    if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(s) == 0 || std::stoul(s) > kMaxJobs)
        throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs));
    return static_cast<unsigned>(std::stoul(s));
}

// The NAME=VALUE words of mi or cm from `first` on: each of that form and
// each name given once (names compare without regard to case, as CIM
// names do); a request would otherwise carry one value of two, or be
// refused by the object manager.
void checkAssignments(const Command& c, std::size_t first, const char* form, const char* what,
                      const std::string& prefix) {
    // Included=false and INCLUDED=true collide here, and the second is refused. A name ends at the
    // first =, so A=b=c has the name A; A= is accepted with an empty value, while =5 has no name
    // and is refused.
    std::set<std::string> names;
    for (std::size_t i = first; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        const std::size_t eq = a.find('=');
        if (eq == std::string::npos || eq == 0)
            throw UsageError(prefix + "expected " + form + ", got \"" + shownText(a) + "\"");
        if (!names.insert(lowerName(a.substr(0, eq))).second)
            throw UsageError(prefix + c.verb + ": " + what + " " + shownText(a.substr(0, eq)) +
                             " is given twice");
    }
}

// The pointer leads into the static table and stays valid; nullptr means that there is no such
// verb.
const VerbSpec* findVerb(const std::string& verb) {
    for (const VerbSpec& v : verbs())
        if (verb == v.verb) return &v;
    return nullptr;
}

}  // namespace

std::string Command::option(const std::string& name, const std::string& fallback) const {
    // The fallback serves only an option that was not given. One given an empty value yields the
    // empty string, which the check on --port then refuses.
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

std::vector<std::pair<std::string, std::string>> verbUsages() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const VerbSpec& v : verbs()) out.emplace_back(v.verb, v.usage);
    return out;
}

std::string usageHint(const std::vector<std::string>& argv) {
    // Takes the first word that equals a verb, wherever it stands. It needs no successful parse,
    // so it also works on a line that was refused.
    for (const std::string& a : argv)
        if (findVerb(a)) return "(cimhost help " + a + " tells more)";
    return "(cimhost help lists the verbs)";
}

// A nonempty where is put before each message and also marks the words as coming from a script,
// which matters for serve --root.
Command parseCommand(const std::vector<std::string>& words, const std::string& where) {
    std::string prefix = where.empty() ? "" : where + ": ";
    if (words.empty()) throw UsageError(prefix + "no verb given");
    const VerbSpec* spec = findVerb(words[0]);
    if (!spec) throw UsageError(prefix + "unknown verb \"" + shownText(words[0]) + "\"");
    // VERB --help asks for the help on the verb, whatever else is given.
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i] == "--help" || words[i] == "-h") return Command{"help", {words[0]}, {}, where};
    Command c;
    c.verb = words[0];
    c.where = where;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        // A lone -- and words with a single dash, such as -5, are plain arguments. Options may
        // stand before, between or after the arguments.
        if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
            if (!spec->options.count(w))
                throw UsageError(prefix + "option " + shownText(w) + " does not apply to " + c.verb +
                                 " (usage: " + spec->usage + ")");
            if (i + 1 >= words.size()) throw UsageError(prefix + "option " + w + " needs a value");
            // Takes the next word even if it begins with --, and moves i past it. An option given
            // twice keeps its last value.
            c.options[w] = words[++i];
        } else {
            c.args.push_back(w);
        }
    }
    int n = static_cast<int>(c.args.size());
    if (n < spec->minArgs || (spec->maxArgs >= 0 && n > spec->maxArgs))
        throw UsageError(prefix + "wrong number of arguments (usage: " + spec->usage + ")");
    if (c.verb == "sim") {
        // The table allows 2 or 3 words, which would let sim set KEY through; this ties the count
        // to the action.
        if (!((c.args[0] == "get" && n == 2) || (c.args[0] == "set" && n == 3)))
            throw UsageError(prefix + "usage: sim get KEY | sim set KEY VALUE");
        // One value is one line of a file (server.conf) or one JSON value.
        if (n == 3 && c.args[2].find_first_of("\r\n") != std::string::npos)
            throw UsageError(prefix + "sim set: the value holds a line break");
    }
    if (c.verb == "run") {
        if (c.hasOption("--seconds") && c.hasOption("--simulated-seconds"))
            throw UsageError(prefix + "run takes --seconds or --simulated-seconds, not both");
        const char* which = c.hasOption("--simulated-seconds") ? "--simulated-seconds" : "--seconds";
        // The default 10 goes through the same check as a typed value.
        std::string s = c.option(which, "10");
        if (!wholeSeconds(s)) throw UsageError(prefix + which + " needs a whole number of seconds");
        for (const std::string& a : c.args) {
            std::size_t colon = a.find(':'), eq = a.find('=');
            // KEY needs at least one character: in 40:=3 the colon is at 2 and the = at 3, below
            // 4, so it is refused, as is a = before the colon. The colon is tested for npos first,
            // since npos + 2 would wrap round.
            if (colon == std::string::npos || eq == std::string::npos || eq < colon + 2 ||
                !wholeSeconds(a.substr(0, colon)))
                throw UsageError(prefix + "expected SECOND:KEY=VALUE, got \"" + shownText(a) + "\"");
            if (a.find_first_of("\r\n") != std::string::npos)
                throw UsageError(prefix + "run: the value of \"" + shownText(a.substr(0, eq)) +
                                 "\" holds a line break");
        }
    }
    // serve takes the server's root among its own options, as a server's
    // start line does; a script already runs on one root.
    if (c.verb == "serve" && c.hasOption("--root") && !where.empty())
        throw UsageError(prefix +
                         "serve --root applies on the command line only (give --root before the script)");
    if (c.verb == "serve" && c.hasOption("--port")) {
        const std::string p = c.option("--port");
        // Five digits can still be too large: 65535 passes, 70000 does not.
        if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(p) > 65535)
            throw UsageError(prefix + "--port needs a port number (0 for a free one)");
    }
    // The assignments start after PATH for mi, and after PATH and METHOD for cm.
    if (c.verb == "mi") checkAssignments(c, 1, "NAME=VALUE", "property", prefix);
    if (c.verb == "cm") checkAssignments(c, 2, "ARG=VALUE", "argument", prefix);
    return c;
}

Invocation parseCommandLine(const std::vector<std::string>& argv) {
    Invocation inv;
    std::size_t i = 0;
    // Shares i with the loop: it steps onto the option's value, and the loop's own ++i then steps
    // past it.
    auto value = [&](const std::string& opt) -> std::string {
        if (i + 1 >= argv.size()) throw UsageError("option " + opt + " needs a value");
        return argv[++i];
    };
    for (; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a == "--help" || a == "-h") {
            // Words after --help are not examined, but a faulty option before it has already
            // thrown.
            inv.help = true;
            return inv;
        }
        if (a == "--version") {
            inv.version = true;
            return inv;
        }
        // When repeated, these options keep the last value, except --registrations, which gathers
        // its directories in order.
        if (a == "--root")
            inv.global.root = value(a);
        else if (a == "--json")
            inv.global.json = true;
        else if (a == "--script")
            inv.global.script = value(a);
        else if (a == "--principal")
            inv.global.principal = value(a);
        else if (a == "--registrations")
            inv.global.registrations.push_back(value(a));
        else if (a == "--jobs")
            inv.global.jobs = jobCount(value(a));
        else if (a.compare(0, 2, "--") == 0)
            throw UsageError("unknown option " + shownText(a));
        else
            break;
    }
    std::vector<std::string> rest(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
    if (!inv.global.script.empty()) {
        if (!rest.empty()) throw UsageError("--script takes no verb on the command line");
        return inv;
    }
    if (rest.empty()) throw UsageError("no verb given");
    inv.command = parseCommand(rest);
    inv.hasCommand = true;
    // Only serve lists --root among its options. The two directories are compared as text, so /srv
    // and /srv/ count as different.
    if (inv.command.hasOption("--root")) {
        const std::string root = inv.command.option("--root");
        if (!inv.global.root.empty() && inv.global.root != root)
            throw UsageError("--root is given twice with different directories");
        inv.global.root = root;
    }
    return inv;
}

namespace {

// A quote, an escape or a blank: what splitWords() looks at on its own.
bool endsPlainRun(char c) { return c == '\'' || c == '"' || c == '\\' || c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

// Pieces that touch form one word: a'b c'd gives "ab cd". A blank line or a comment gives no
// words, which parseCommand() refuses.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    words.reserve(4);  // a verb and its few arguments
    std::string cur;
    // Kept apart from cur because '' is a word without characters.
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\'') {
            std::size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) throw UsageError("unterminated ' quote");
            // Nothing is special between single quotes, so the double quotes and backslashes of an
            // object path survive.
            cur += line.substr(i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == '"') {
            ++i;
            for (;; ++i) {
                if (i >= line.size()) throw UsageError("unterminated \" quote");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                cur += line[i];
            }
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            cur += line[++i];
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(cur));
            // A moved-from string has an unspecified value, so it is cleared before the next word.
            cur.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else {
            // The plain characters that follow join the word at once (a
            // "#" among them is one of its characters).
            std::size_t end = i + 1;
            while (end < line.size() && !endsPlainRun(line[end])) ++end;
            // endsPlainRun() has to know each quote, escape and blank tested above, or this run
            // would swallow it. A backslash that ends the line also lands here and is kept.
            cur.append(line, i, end - i);
            i = end - 1;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(cur));
    return words;
}

}  // namespace vrkcimom
