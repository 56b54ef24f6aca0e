#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "LogCapture.h"
#include "SFWMRA.h"
#include "TempServer.h"

namespace {

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

long midnight(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_isdst = -1;
    return static_cast<long>(std::mktime(&tm));
}

struct Image {
    std::string caption, name, identity, version, majmin;
    bool active = false;
    long date = 0;
    int boot = -1;
    int majminRc = -1, bootRc = -1;
};

std::vector<Image> images() {
    Logger logger("test");
    std::unique_ptr<SFWMRA> sfw(sfwMRAFactory(logger));
    std::vector<Image> out;
    SFWMRADataObject data;
    for (int rc = sfw->getFirstData(&data); rc == 0; rc = sfw->getNextData(&data)) {
        Image i;
        data.getSFWCaption(i.caption);
        data.getSFWElementName(i.name);
        data.getSFWIdentityInfo(i.identity);
        data.getSFWVersion(i.version);
        data.getSFWActive(i.active);
        data.getSFWReleaseDate(i.date);
        i.majminRc = data.getSFWMajminVersion(i.majmin);
        i.bootRc = data.getSFWBootIndicator(i.boot);
        out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(SFWMRATest, ActiveAndRedundantImagesOfTheStandardServer) {
    vrksim::TempServer srv(server("standard"));
    std::vector<Image> got = images();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].caption, "System ROM Firmware-P89 (Active)");
    EXPECT_EQ(got[0].name, got[0].caption);
    EXPECT_EQ(got[0].identity, "QZX:P89");
    EXPECT_TRUE(got[0].active);
    EXPECT_EQ(got[0].date, midnight(2015, 12, 27));
    EXPECT_EQ(got[0].majmin, "2.16");
    EXPECT_EQ(got[0].boot, 2);
    EXPECT_EQ(got[0].bootRc, 0);
    EXPECT_EQ(got[1].caption, "System ROM Firmware-P89 (Redundant)");
    EXPECT_FALSE(got[1].active);
    EXPECT_EQ(got[1].date, midnight(2015, 7, 18));
    EXPECT_EQ(got[1].majmin, "1.50");
}

TEST(SFWMRATest, PartitionableServerHasNoBootIndicatorAndOneImage) {
    vrksim::TempServer srv(server("partitionable"));
    std::vector<Image> got = images();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].version, "Bundle 008.004.084");
    EXPECT_EQ(got[0].date, midnight(1917, 3, 14));
    EXPECT_EQ(got[0].bootRc, 1);
    EXPECT_EQ(got[0].boot, -1);
}

TEST(SFWMRATest, EmptyAndNullResults) {
    vrksim::TempServer srv;  // no SMBIOS table at all
    Logger logger("test");
    LogCapture logs;
    std::unique_ptr<SFWMRA> sfw(sfwMRAFactory(logger));
    SFWMRADataObject data;
    EXPECT_EQ(sfw->getFirstData(&data), 2);
    EXPECT_TRUE(logs.contains("Array of SFWs is empty", "test:SFWMRA"));
    EXPECT_EQ(sfw->getFirstData(nullptr), 3);
    EXPECT_EQ(sfw->getNextData(nullptr), 3);
    EXPECT_EQ(sfw->getNextData(&data), 2);
    std::string text;
    EXPECT_EQ(data.getSFWMajminVersion(text), 1);
}
