// A changed document keeps the text of what did not change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DocumentText.h"

using nlohmann::json;
using vrksim::changedDocumentText;

namespace {

std::string changed(const std::string& before, const std::function<void(json&)>& change) {
    const json was = json::parse(before);
    json now = was;
    change(now);
    return changedDocumentText(before, was, now);
}

}  // namespace

TEST(DocumentText, OnlyWhatChangedIsWrittenAnew) {
    const std::string fans =
        "{\n"
        "  \"comment\": \"two fans\",\n"
        "  \"list\": [\n"
        "    {\"id\": 1, \"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0},\n"
        "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1, \"percent\": 41.8}\n"
        "  ]\n"
        "}\n";
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string expected;
    } cases[] = {
        {"a value", [](json& d) { d["list"][1]["status"] = 3; },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"id\": 1, \"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0},\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 3, \"percent\": 41.8}\n  ]\n}\n"},
        {"a member added to a one-line object", [](json& d) { d["list"][0]["group"] = 1; },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"id\": 1, \"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0, \"group\": 1},\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1, \"percent\": 41.8}\n  ]\n}\n"},
        {"a member added to a spread object",
         [](json& d) {
             d["sets"] = json::array({{{"group", 1}}});
         },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"id\": 1, \"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0},\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1, \"percent\": 41.8}\n  ],\n"
         "  \"sets\": [\n    {\n      \"group\": 1\n    }\n  ]\n}\n"},
        {"members removed",
         [](json& d) {
             d["list"][0].erase("id");
             d["list"][1].erase("percent");
         },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0},\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1}\n  ]\n}\n"},
        {"an element appended",
         [](json& d) {
             d["list"].push_back({{"id", 3}, {"name", "Fan 3"}});
         },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"id\": 1, \"name\": \"Fan 1\", \"status\": 1, \"percent\": 37.0},\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1, \"percent\": 41.8},\n"
         "    {\"id\": 3, \"name\": \"Fan 3\"}\n  ]\n}\n"},
        {"the first element taken", [](json& d) { d["list"].erase(d["list"].begin()); },
         "{\n  \"comment\": \"two fans\",\n  \"list\": [\n"
         "    {\"id\": 2, \"name\": \"Fan 2\", \"status\": 1, \"percent\": 41.8}\n  ]\n}\n"},
        {"a list emptied", [](json& d) { d["list"] = json::array(); },
         "{\n  \"comment\": \"two fans\",\n  \"list\": []\n}\n"},
        {"nothing", [](json&) {}, fans},
    };
    for (const Case& c : cases) {
        const std::string text = changed(fans, c.change);
        EXPECT_EQ(text, c.expected) << c.what;
    }
}

TEST(DocumentText, TextItCannotFollowIsWrittenWhole) {
    // A key given twice reads as its last value: the text is not followed.
    EXPECT_EQ(changed("{\"a\": 1, \"a\": 2, \"b\": 0}", [](json& d) { d["b"] = 1; }),
              "{\n  \"a\": 2,\n  \"b\": 1\n}\n");
    // Keys with escapes, and blanks of every kind, are followed.
    EXPECT_EQ(changed("{\"q\\\"\" :\t[ 1 ,2 ], \"n\": null}\r\n", [](json& d) { d["n"] = "x"; }),
              "{\"q\\\"\" :\t[ 1 ,2 ], \"n\": \"x\"}\r\n");
    // A value that becomes a container of several lines is indented from
    // its line.
    EXPECT_EQ(changed("{\n  \"a\": [\n    1\n  ]\n}",
                      [](json& d) {
                          d["a"] = {{"x", {1}}};
                      }),
              "{\n  \"a\": {\n    \"x\": [\n      1\n    ]\n  }\n}");
    EXPECT_EQ(changed("{\"a\": {\n  \"b\": 1\n}}",
                      [](json& d) {
                          d["a"] = {{"c", {{"d", 2}}}};
                      }),
              "{\"a\": {\n  \"c\": {\"d\": 2}\n}}");
}
