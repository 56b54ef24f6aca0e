/*
 * Checks how an argument list becomes global options plus at most one command, which lists are
 * refused, and how a script line is cut into words. parseCommandLine takes the whole list and
 * fills inv.global and inv.command, while parseCommand takes the words of a single command
 * together with a label such as "script:1". Refusal by any of the three functions shows as a
 * thrown UsageError.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

using namespace vrkcimom;

TEST(CommandLine, GlobalOptionsThenVerbWithItsOptions) {
    // "/srv" is consumed as the value of --root and --json takes none, so "ai" is the first free
    // word and becomes the verb. What follows belongs to the verb.
    Invocation inv = parseCommandLine({"--root", "/srv", "--json", "ai", "root/qzx:A.Name=\"x\"",
                                       "--assoc-class", "CIM_Component", "--role", "GroupComponent"});
    EXPECT_EQ(inv.global.root, "/srv");
    EXPECT_TRUE(inv.global.json);
    ASSERT_TRUE(inv.hasCommand);
    EXPECT_EQ(inv.command.verb, "ai");
    EXPECT_EQ(inv.command.args, (std::vector<std::string>{"root/qzx:A.Name=\"x\""}));
    EXPECT_EQ(inv.command.option("--assoc-class"), "CIM_Component");
    EXPECT_EQ(inv.command.option("--role"), "GroupComponent");
    EXPECT_FALSE(inv.command.hasOption("--result-class"));

    // serve names its root among its own options too.
    Invocation serve = parseCommandLine({"serve", "--port", "0", "--root", "/srv/a"});
    EXPECT_EQ(serve.global.root, "/srv/a");
    EXPECT_EQ(serve.command.option("--port"), "0");
    // Naming the root twice is accepted only because both values agree; "/srv/a" against "/srv/b"
    // is refused in the next test.
    EXPECT_EQ(parseCommandLine({"--root", "/srv/a", "serve", "--root", "/srv/a"}).global.root, "/srv/a");

    // A script takes the place of a verb, and a lone "-" counts as a value, not as an option.
    Invocation script = parseCommandLine({"--script", "-"});
    EXPECT_FALSE(script.hasCommand);
    EXPECT_EQ(script.global.script, "-");
    EXPECT_EQ(script.global.jobs, 1u);
    EXPECT_EQ(parseCommandLine({"--jobs", "8", "--script", "-"}).global.jobs, 8u);
}

TEST(CommandLine, RefusesWhatDoesNotFitTheVerb) {
    // Some rows sit just outside a limit: 0 and 65 for --jobs, -1 and 65536 for --port, where port
    // 0 is accepted above.
    std::vector<std::vector<std::string>> bad = {
        {},
        {"--json"},
        {"--bogus", "ei", "a:b"},
        {"frobnicate"},
        {"ei"},
        {"ei", "a:b", "c:d"},
        {"ri", "a:b", "--assoc-class", "X"},  // references take no result role or association filter here
        {"ai", "a:b", "--role"},
        {"mi", "a:b", "NoEquals"},
        {"cm", "a:b", "M", "=x"},
        {"sim", "get"},
        {"sim", "put", "k", "v"},
        {"run", "--seconds", "ten"},
        {"run", "--seconds", "1", "--simulated-seconds", "2"},
        {"run", "--simulated-seconds", "9", "4"},  // a change needs SECOND:KEY=VALUE
        {"run", "--simulated-seconds", "9", "x:a=b"},
        {"run", "--simulated-seconds", "9", "4:=b"},
        {"--script", "f", "ei", "a:b"},
        {"--jobs", "0", "--script", "f"},
        {"--jobs", "65", "--script", "f"},
        {"--jobs", "-2", "--script", "f"},
        {"--jobs", "four", "--script", "f"},
        {"--script", "f", "--jobs"},
        {"serve", "--port", "65536"},
        {"serve", "--port", "-1"},
        {"--root", "/srv/a", "serve", "--root", "/srv/b"},
        {"ei", "a:b", "--root", "/srv/a"},
    };
    // The rows share one assertion, so the printed list is what identifies a failing row.
    for (const auto& argv : bad)
        EXPECT_THROW(parseCommandLine(argv), UsageError) << ::testing::PrintToString(argv);
    // A script line runs on the script's root.
    EXPECT_THROW(parseCommand({"serve", "--root", "/srv/a"}, "script:1"), UsageError);
}

TEST(CommandLine, SplitsScriptLinesLikeAShell) {
    EXPECT_EQ(splitWords("gi 'root/qzx:A.Name=\"a b\"'  # fetch"),
              (std::vector<std::string>{"gi", "root/qzx:A.Name=\"a b\""}));
    // The escaped space keeps "failed now" one word, and '' yields an empty word instead of
    // vanishing.
    EXPECT_EQ(splitWords("sim set \"fans.2.status\" failed\\ now ''"),
              (std::vector<std::string>{"sim", "set", "fans.2.status", "failed now", ""}));
    EXPECT_TRUE(splitWords("   # only a comment").empty());
    // A "#" inside a word is one of its characters; a "\" at the end of the
    // line stays; quotes and escapes join the plain text around them.
    EXPECT_EQ(splitWords("ei a#b\tc:d#  x'y z'w\\v\\"),
              (std::vector<std::string>{"ei", "a#b", "c:d#", "xy zwv\\"}));
    // An unclosed quote is an error, unlike a trailing backslash, which is kept as text.
    EXPECT_THROW(splitWords("gi 'open"), UsageError);
    EXPECT_THROW(splitWords("gi \"open"), UsageError);
}
