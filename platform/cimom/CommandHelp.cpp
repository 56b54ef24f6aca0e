/*
 * Builds the text cimhost prints for help and version requests, from string tables joined with
 * facts asked for at run time. helpText() takes one of three routes by topic: the general page,
 * the text on object paths, or one verb's page put together from usage, summary and body. The
 * usage lines come from verbUsages(), the command parser's own table, so the two tables are joined
 * by the verb's name. The table behind firstPolls() also feeds the list of ticks in the page on
 * run. The tables do not change once built, and printing is left to the caller.
 */
#include "CommandHelp.h"

#include <cmpift.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "CommandLine.h"
#include "Utf8Text.h"
#include "WorkingCopy.h"

namespace vrkcimom {
namespace {

// An array and not a std::string, so the expression in versionText() has to begin with a
// std::string.
constexpr char kVersion[] = "1.0";

// What the help says of one verb apart from its syntax. The pointers refer to string literals,
// which live as long as the program, so nothing here has to be freed.
struct VerbHelp {
    // Written with a small first letter and no full stop: the list of verbs prints it as it
    // stands, while helpText() raises the first letter and adds the stop.
    const char* summary;  // one line for the list of verbs
    // Has to end in a line break, since helpText() may append the path text or the list of
    // built-in servers directly after it. It may hold the marker @FIRST_POLLS@ once; a second one
    // would be printed as it is.
    const char* body;     // what `help VERB` says after the usage
    // Set for verbs whose path may name an instance and so needs keys and quoting. ei and ein
    // leave it false: they take NAMESPACE:CLASS and explain that form in their own body.
    bool takesPath;       // followed by the text on object paths
};

// Printed alone for the topic paths and appended to the page of each verb with takesPath set. The
// examples wrap the path in single quotes because splitWords() removes double quotes just as a
// shell does: Name="a" outside single quotes would arrive as Name=a, without the quotes that mark
// a text value.
const char* const kPathsText =
    "Object paths:\n"
    "  NAMESPACE:CLASS names a class (root/qzx:VRK_Fan); one instance is\n"
    "  NAMESPACE:CLASS.KEY=\"VALUE\",KEY2=\"VALUE\" with every key of the class, in\n"
    "  any order.  A text value is in double quotes (\\\" and \\\\ inside); a number\n"
    "  or true/false stands bare; a reference is a quoted path.  The paths ein,\n"
    "  ain and rin print are in this form and can be given back as they are.\n"
    "  On a shell command line, put the whole path in single quotes:\n"
    "    cimhost gi 'root/qzx:VRK_ComputerSystem.CreationClassName=\"VRK_ComputerSystem\",Name=\"vrk-sim-standard\"'\n"
    "    P=\"$(cimhost ein root/qzx:VRK_Fan | head -1)\"; cimhost gi \"$P\"\n"
    "  A --script line is split into words as a shell splits them: double quotes\n"
    "  there quote and are removed, so put the path in single quotes there too:\n"
    "    gi 'root/qzx:VRK_ComputerSystem.CreationClassName=\"VRK_ComputerSystem\",Name=\"vrk-sim-standard\"'\n";

// A verb needs a row both here and in the parser's table. Without a row here it is still listed,
// with a blank summary, but helpText() refuses it as a topic. With a row here alone, its page
// shows just the verb's name as usage. The map sorts its keys, so the list of verbs takes its
// order from verbUsages() instead.
const std::map<std::string, VerbHelp>& verbHelp() {
    // Some numbers in the prose repeat values held elsewhere and have to be changed together with
    // them. The default of 10 seconds is set in parseCommand(). The fans' poll on second 56 is
    // their first tick 26 plus the period 30 from firstPolls(), and the wait of 27000 milliseconds
    // in the example for start-suite just passes tick 26. Only the list put in place of the marker
    // is generated.
    static const std::map<std::string, VerbHelp> table = {
        {"ei",
         {"enumerate the instances of a class and its subclasses",
          "Prints every instance of the class and of the classes below it, each as\n"
          "a block 'instance of CLASS { NAME = VALUE; ... };' with its path in a\n"
          "comment above it (with --json: one JSON object per line).  PATH is\n"
          "NAMESPACE:CLASS; cimhost classes lists the registered classes.\n"
          "  cimhost ei root/qzx:VRK_Fan\n"
          "The state shown is what each plug-in holds: without a run, a plug-in has\n"
          "not polled its hardware yet (see cimhost help run).  A class no provider\n"
          "serves (an indication class) has no instances: nothing is printed, and\n"
          "a line on standard error says so.\n",
          false}},
        {"ein",
         {"enumerate the paths of the instances of a class and its subclasses",
          "Prints the path of every instance of the class and of the classes below\n"
          "it, one per line.  PATH is NAMESPACE:CLASS.\n"
          "  cimhost ein root/qzx:VRK_ComputerSystem\n",
          false}},
        {"gi", {"get one instance", "Prints the instance the path names, as ei prints it.\n", true}},
        {"ai",
         {"the instances associated with an instance",
          "Prints the instances linked to the one the path names through an\n"
          "association.  --assoc-class keeps the links of that association class\n"
          "(or below it), --result-class the instances of that class (or below it),\n"
          "--role the links in which the given instance plays that role, and\n"
          "--result-role those in which the other one plays that role.  A class\n"
          "named there must be one the host knows.  Both class options also take\n"
          "NAMESPACE:CLASS in the path's namespace, the form in which the names\n"
          "suggested for an unknown class are printed.\n"
          "  cimhost ai \"$P\" --assoc-class CIM_SystemDevice --result-class VRK_Fan\n",
          true}},
        {"ain",
         {"the paths of the instances associated with an instance",
          "Prints the paths of what ai prints, one per line; the options are ai's.\n", true}},
        {"ri",
         {"the association instances that refer to an instance",
          "Prints the association instances that have the instance the path names\n"
          "as an end.  --result-class keeps those of that association class (or\n"
          "below it), --role those in which the instance plays that role.\n"
          "--result-class also takes NAMESPACE:CLASS in the path's namespace.\n",
          true}},
        {"rin",
         {"the paths of the association instances that refer to an instance",
          "Prints the paths of what ri prints, one per line; the options are ri's.\n", true}},
        {"mi",
         {"change properties of an instance",
          "Sets each NAME to VALUE, in the type the instance has for it, and sends\n"
          "the names given as the property list: the plug-in changes only those.\n"
          "  cimhost mi \"$P\" Included=false\n",
          true}},
        {"cm",
         {"invoke a method",
          "Invokes METHOD on the class or instance the path names and prints its\n"
          "return value and out-arguments.  A value takes the type the method\n"
          "declares for the argument (cimhost gc NAMESPACE:CLASS shows the methods);\n"
          "TYPE:VALUE gives a type of one's own: string, boolean, uint8 ... uint64,\n"
          "sint8 ... sint64, real32, real64, datetime, ref, and [a,b,NULL] for\n"
          "arrays (string:foo:1 for text that starts like a type).  Only what the\n"
          "class declares reaches a plug-in: a method neither the class nor a class\n"
          "above it declares fails with error 17 (method not found), and an argument\n"
          "that is none of the method's inputs is a usage error that names it.\n"
          "  cimhost cm 'root/qzx:VRK_ComputerSystem' SendTestIndication EventID=101\n",
          true}},
        {"classes",
         {"the registered classes, by namespace, with plug-in and faces",
          "Lists every class a plug-in (or the host itself) serves: namespace,\n"
          "class, library, provider and faces (I instance, A association,\n"
          "M method, Ind indication).\n",
          false}},
        {"gc",
         {"a class with its properties and methods",
          "Prints the class as the host's schema declares it: whether it is an\n"
          "association or an indication class ([Association], [Indication]),\n"
          "superclass, keys, properties and methods with their types (\"out\" marks\n"
          "a parameter the method hands back).\n"
          "  cimhost gc root/qzx:VRK_ComputerSystem\n",
          false}},
        {"ecn",
         {"the names of the classes of a namespace, or below a class",
          "Prints the names of every class in the namespace, or of the classes\n"
          "below CLASS.\n"
          "  cimhost ecn root/qzx:CIM_Dependency\n",
          false}},
        {"serve",
         {"answer WBEM clients over CIM-XML on the loopback interface",
          "Starts the suite as run does and answers CIM operations over HTTP with\n"
          "CIM-XML on 127.0.0.1 and ::1, port 5988 unless --port says otherwise\n"
          "(0 takes a free one), until SIGINT or SIGTERM.  It prints one line with\n"
          "the address once it listens.  Without --users it answers reads only: a\n"
          "request without credentials runs as (anonymous), and every change and\n"
          "every method call answers CIM error 2 (access denied); one that brings\n"
          "credentials gets 401.  --users FILE (lines name:hash, the hash as\n"
          "openssl passwd -6 prints it; mode 600) makes every request give a listed\n"
          "user's HTTP Basic credentials, and that user may make changes and call\n"
          "methods.  One serve at a time uses a working copy: a second is refused,\n"
          "naming the process that serves it.  What clients make in root/interop\n"
          "is kept in var/lib/cimhost/root-interop.json there; a file the host\n"
          "cannot use is told at the start, and a client's create or delete in\n"
          "root/interop then answers 1 until the file is repaired or moved away.\n",
          false}},
        {"run",
         {"start the suite and print its indications and traps as they come",
          "Starts the suite as an object manager does, prints every indication and\n"
          "every SNMP trap (with its bindings: OID, type, value) as it is sent, with\n"
          "the second of the run, and shuts the suite down at the end.\n"
          "  --seconds N             lasts N seconds of real time (10 when neither is\n"
          "                          given)\n"
          "  --simulated-seconds N   lasts N seconds of a simulated clock, which moves\n"
          "                          on as soon as every thread waits, so a minute\n"
          "                          takes well under a second\n"
          "  SECOND:KEY=VALUE        changes the simulated server at that second, as\n"
          "                          sim set KEY VALUE does: 40:fans.list.2.status=3\n"
          "What happens when: the executive ticks about once a second, finds the\n"
          "plug-ins on tick 1 and subscribes to the suite's indications on tick 30;\n"
          "no indication or trap is sent before, unless a client's subscription is\n"
          "kept (below).  Each plug-in polls its hardware first on the tick below,\n"
          "then every 30 ticks (unless said otherwise):\n"
          "@FIRST_POLLS@Until its first poll, a plug-in shows the state it made at its start: a\n"
          "fan, power supply or sensor already failed shows \"operating properly\".\n"
          "Their status changes raise alerts at the poll that finds them when that\n"
          "poll comes after the subscription: a fault present at the start, or\n"
          "made before the plug-in's first poll, raises none (in a script, enable\n"
          "PROVIDER before run turns a plug-in's indications on at once).  A\n"
          "subscription a client made over cimhost serve is kept in the working\n"
          "copy and is in effect from the next start of run or serve on it: the\n"
          "plug-ins whose indications its filter selects then alert faults present\n"
          "before the start at their first polls (on the standard server, the SAS\n"
          "adapters' drive in predictive failure at tick 2; a power supply or fan\n"
          "failed before the start at tick 22 or 26, with its trap).  A run of the\n"
          "default 10 seconds sends no indication: give it 60 seconds or more.\n"
          "Fan 3 failing at second 40 raises its alert and trap at the fans' poll\n"
          "on second 56:\n"
          "  cimhost --root /tmp/srv run --simulated-seconds 70 40:fans.list.2.status=3\n",
          false}},
        {"sim",
         {"read or change the simulated server's state",
          "KEY names a value of the server's sim/INTERFACE.json: fans.list.2.status\n"
          "is member status of element 2 (from 0) of list in sim/fans.json;\n"
          "server.NAME is a line of sim/server.conf.  sim get prints the value (an\n"
          "error when there is none); sim set writes it: VALUE is JSON when it\n"
          "parses as JSON (3, true, \"text\", [1,2], {\"a\":1}), else text.  Only that\n"
          "value of the file changes.  A plug-in sees the change at its next poll.\n"
          "  cimhost --root /tmp/srv sim set fans.list.2.status 3\n",
          false}},
        {"init",
         {"make a working copy of a built-in server",
          "Copies the built-in server SERVER (standard when not given) into DIR,\n"
          "which must be absent or empty.  Give the copy as --root: every change a\n"
          "run, mi, cm or sim set makes lands there and stays.  The built-in servers\n"
          "themselves are never changed, and are refused as --root.\n"
          "  cimhost init /tmp/srv partitionable\n"
          "  cimhost --root /tmp/srv ei root/qzx:VRK_ComputerSystem\n",
          false}},
        {"repo",
         {"what the host's root/interop repository holds",
          "Prints the filters, handlers and subscriptions the host keeps.\n", false}},
        {"start-suite",
         {"load every plug-in and start the executive (scripts)",
          "Loads every plug-in and starts the executive's thread, as run does at its\n"
          "start, without waiting; later lines of the script run beside it.\n"
          "  start-suite\n  wait 27000\n  ei root/qzx:VRK_Fan      (after the fans' first poll)\n",
          false}},
        {"call",
         {"an enumeration sent straight to one provider (scripts)",
          "Sends an instance enumeration with PATH as given to PROVIDER's instance\n"
          "face, outside the routing.\n",
          false}},
        {"enable",
         {"enableIndications on one provider (scripts)",
          "Enables PROVIDER's indications now, as a subscription does (VRKFan, ...).\n", false}},
        {"disable",
         {"disableIndications on one provider (scripts)", "Disables PROVIDER's indications.\n", false}},
        {"wait",
         {"let real time pass (scripts)",
          "Waits MILLISECONDS of real time, for the threads the plug-ins started.\n", false}},
        {"help",
         {"what a verb does", "Prints the help on a verb, or on paths (cimhost help paths).\n", false}},
    };
    // Callers compare an iterator from one call with end() from another, which is valid only
    // because both calls return the same table by reference.
    return table;
}

// One line per tick: "  tick 1: management processor, component installer (every 10)".
std::string firstPollLines() {
    // Puts neighbouring rows with the same tick on one line, so it relies on the table being
    // sorted by tick. The three rows at tick 1 become "  tick 1: management processor, management
    // log, component installer (every 10)", and the SAS adapters open the next line with tick 2.
    std::string out;
    // Zero means that no line is open yet. The first row therefore needs a tick of 1 or more, or
    // the text would begin with a comma.
    unsigned tick = 0;
    for (const FirstPoll& p : firstPolls()) {
        if (p.tick == tick)
            out += ", ";
        else
            out += (out.empty() ? "" : "\n") + std::string("  tick ") + std::to_string(p.tick) + ": ";
        tick = p.tick;
        out += p.what;
        // The page on run says that plug-ins poll every 30 ticks unless said otherwise, so just
        // the exceptions show their period: 10 for the component installer and 40 for profile
        // registration.
        if (p.every != 30) out += " (every " + std::to_string(p.every) + ")";
    }
    // The last line break is needed because the sentence after the marker in run's body follows it
    // directly and would otherwise continue the last tick's line.
    return out + "\n";
}

// Joins the names in the order builtinServers() gives them, with the comma placed before each name
// but the first. With no servers the result is empty.
std::string builtinServerList() {
    std::string names;
    for (const std::string& n : builtinServers()) names += (names.empty() ? "" : ", ") + n;
    return names;
}

// Scans the parser's table for the verb. helpText() calls this once the verb was found in
// verbHelp(), so the fallback to the bare name serves a verb that has help but no row in the
// parser.
std::string usageOf(const std::string& verb) {
    // verbUsages() returns a new vector; the range-for keeps that temporary alive until the loop
    // ends, and the usage found is handed back as a copy.
    for (const auto& [v, usage] : verbUsages())
        if (v == verb) return usage;
    return verb;
}

// The page for an empty topic. Its list of verbs is generated, but the options are described in
// fixed text that has to be kept in step with parseCommandLine() by hand.
std::string generalText() {
    // Adjacent literals merge into one before + applies, so it is the std::string from
    // builtinServerList() that makes the additions possible.
    std::string out =
        "usage: cimhost [--root DIR] [--json] [--principal USER] [--registrations DIR]... VERB ARGS...\n"
        "       cimhost [options] [--jobs N] --script FILE   (one verb per line, - for stdin)\n"
        "       cimhost help [VERB | paths]                  (also: cimhost VERB --help)\n"
        "       cimhost --version\n"
        "\n"
        "cimhost loads the suite's plug-ins and answers CIM requests on a simulated\n"
        "server.  Without --root, each run works on a fresh copy of the built-in\n"
        "server standard, gone when it ends; cimhost init DIR [SERVER] makes a copy\n"
        "to keep (built-in servers: " +
        builtinServerList() +
        ").\n"
        "\n"
        "verbs:\n";
    for (const auto& [verb, usage] : verbUsages()) {
        auto it = verbHelp().find(verb);
        std::string line = "  " + verb;
        // Pads the verb to a column of 15 characters: "  ei" grows from 4 and "  start-suite" from
        // 13. A longer verb still gets one blank after it, because the width is then its own size
        // plus 1. The type is spelled out since std::max cannot deduce one type from a size_t and
        // an int.
        line.resize(std::max<std::size_t>(line.size() + 1, 15), ' ');
        out += line + (it == verbHelp().end() ? "" : it->second.summary) + "\n";
    }
    out +=
        "\n"
        "options:\n"
        "  --root DIR            the simulated server to use, in place (a working\n"
        "                        copy made with cimhost init)\n"
        "  --json                one JSON object per line\n"
        "  --principal USER      the user requests are made as\n"
        "  --registrations DIR   read the plug-ins' registrations from DIR (repeatable)\n"
        "  --script FILE         one verb per line; stops at the first that fails\n"
        "  --jobs N              serve up to N consecutive reads of a script at once\n"
        "\n"
        "Answers go to standard output, everything else (log lines, what plug-ins\n"
        "print) to standard error; a failure prints its CMPI code and message and\n"
        "exits 1 (2 for a usage error).  Log lines: VRK_LOG=stderr|syslog|none|\n"
        "file:PATH, VRK_LOG_LEVEL=info|warn|error (warn by default).\n"
        "cimhost help VERB tells more about one verb; cimhost help paths how to\n"
        "write an object path.\n";
    return out;
}

}  // namespace

// Rows with the same tick have to stand side by side, as firstPollLines() compares a row only with
// the one before it. A row reads as first tick and period: the fans' 26 and 30 mean polls at ticks
// 26, 56, 86 and so on, so a fan that fails at second 40 is noticed at 56. The provider name does
// not appear in the list made for the help.
const std::vector<FirstPoll>& firstPolls() {
    // In the order of their ticks.
    static const std::vector<FirstPoll> table = {
        {"VRKMPLite", "management processor", 1, 30},
        {"VRKRKLRecordLog", "management log", 1, 30},
        {"VRKWZInstaller", "component installer", 1, 10},
        {"VRKSASHBA", "SAS adapters", 2, 30},
        {"VRKFCHBA", "Fibre Channel adapters", 10, 30},
        {"VRKKelvoArray", "array controllers", 12, 30},
        {"VRKEthernetPort", "Ethernet ports", 14, 30},
        {"VRKPCI", "PCI devices", 16, 30},
        {"VRKSensor", "temperature sensors", 20, 30},
        {"VRKPowerSupply", "power supplies", 22, 30},
        {"VRKMemory", "memory", 24, 30},
        {"VRKFan", "fans", 26, 30},
        {"VRKCPU", "processors", 28, 30},
        {"VRKBaseServer", "base server", 30, 30},
        {"VRKProfileRegistration", "profile registration", 40, 40},
    };
    // The table is built on the first call and lives until the program ends, so a caller may keep
    // the reference.
    return table;
}

std::string versionText() {
    // The line ends in its own line break, as the help pages do, so a caller can write it out
    // unchanged.
    return std::string("cimhost ") + kVersion + " (" + VRK_CMPI_BROKER_NAME + ", a CMPI 2.0 broker)\n";
}

// The word paths is tested before the table of verbs, so a verb of that name could not get a page
// of its own. A verb's page runs in this order: usage, blank line, summary, body, then the
// additions for init and for verbs that take an instance path.
std::string helpText(const std::string& topic) {
    if (topic.empty()) return generalText();
    if (topic == "paths") return kPathsText;
    auto it = verbHelp().find(topic);
    // The match is exact, so EI is refused although ei is known. The topic is the user's own text
    // and goes through shownText() before it enters the message.
    if (it == verbHelp().end())
        throw UsageError("no help on \"" + shownText(topic) + "\" (cimhost help lists the verbs)");
    // A copy, because the marker is replaced in it while the table has to stay as it is for later
    // calls.
    std::string body = it->second.body;
    const std::string marker = "@FIRST_POLLS@";
    // Of the bodies, only run's holds the marker; the others pass through unchanged. Filling it in
    // here keeps the ticks out of the prose, so a changed row in firstPolls() shows up without an
    // edit there.
    if (auto at = body.find(marker); at != std::string::npos)
        body.replace(at, marker.size(), firstPollLines());
    std::string summary = it->second.summary;
    // The inner cast is needed because toupper() is undefined for negative values other than EOF,
    // and a plain char may be negative.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    // For ei this gives "usage: cimhost [options] ei PATH", an empty line, "Enumerate the
    // instances of a class and its subclasses." and then the body.
    std::string out = "usage: cimhost [options] " + usageOf(topic) + "\n\n" + summary + ".\n" + body;
    // The bodies are fixed literals, so the server names and their directory, which come from
    // calls, are added here.
    if (topic == "init")
        out += "Built-in servers: " + builtinServerList() + " (in " + builtinServersDir() + ").\n";
    // The body has already ended its last line, so this line break leaves a blank line before the
    // path text.
    if (it->second.takesPath) out += "\n" + std::string(kPathsText);
    return out;
}

}  // namespace vrkcimom
