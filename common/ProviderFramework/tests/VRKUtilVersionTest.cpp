#include <gtest/gtest.h>

#include "VRKUtil.h"

using VRK::VRKUtil;

TEST(VersionText, Validate) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},      {"03.10.00", true}, {"v1.2", true}, {"T1.0b", true}, {"F.9", true},
        {"1.2a", false}, {"1 2", false},     {"1-2", false}, {"V1", false},   {"1.2\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(VRKUtil::validateVersion(c.text), c.valid) << '"' << c.text << '"';
}

TEST(VersionText, Fields) {
    // text, then for major/minor/revision/build: present?, value
    const struct {
        const char* text;
        bool has[4];
        uint16_t value[4];
    } cases[] = {
        {"03.10.00", {true, true, true, false}, {3, 10, 0, 65535}},
        {"1.2.3.4", {true, true, true, true}, {1, 2, 3, 4}},
        {"", {false, false, false, false}, {65535, 65535, 65535, 65535}},
        {"...", {false, false, false, false}, {65535, 65535, 65535, 65535}},
        {"v.2.5", {true, true, false, false}, {2, 5, 65535, 65535}},
        {"v2.5", {true, true, false, false}, {0, 5, 65535, 65535}},  // the tag is a field of its own
        {"T.7", {true, false, false, false}, {7, 65535, 65535, 65535}},
        {"b.7", {true, true, false, false}, {0, 7, 65535, 65535}},   // only T, F, v are tags
        {"1..2", {true, true, false, false}, {1, 2, 65535, 65535}},  // a run of dots is one separator
        {".1.2.", {true, true, false, false}, {1, 2, 65535, 65535}},
        {"2b.10x", {true, true, false, false}, {2, 10, 65535, 65535}},         // leading digits only
        {"x.1", {true, true, false, false}, {0, 1, 65535, 65535}},             // no digits gives 0
        {" 7.-1", {true, true, false, false}, {7, 65535, 65535, 65535}},       // strtol: blanks and sign
        {"65537.70000", {true, true, false, false}, {1, 4464, 65535, 65535}},  // cut to 16 bits
        {"99999999999999999999.1", {true, true, false, false}, {65535, 1, 65535, 65535}},  // range error
        {"Tv.3", {true, true, false, false}, {0, 3, 65535, 65535}},                        // "Tv" is no tag
    };
    bool (*const readers[4])(const std::string&, uint16_t&) = {
        VRKUtil::stringVersionToMajor, VRKUtil::stringVersionToMinor, VRKUtil::stringVersionToRevision,
        VRKUtil::stringVersionToBuild};
    for (const auto& c : cases) {
        for (int f = 0; f < 4; ++f) {
            uint16_t out = 12345;
            EXPECT_EQ(readers[f](c.text, out), c.has[f]) << '"' << c.text << "\" field " << f;
            EXPECT_EQ(out, c.value[f]) << '"' << c.text << "\" field " << f;
        }
    }
}
