/*
 * Runs the enclosure reader against a throwaway simulated server: the fixture makes a temporary
 * root, and a test stores a blade document there, obtains a reader from the factory and lets it
 * fill a data object. Faults and recorded calls belong to the whole process, as does the root, so
 * the fixture resets them around the tests. The cases cover a server with no stored state, a full
 * document, and a scripted failure at each step.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BladeMRA.h"
#include "SimState.h"
#include "SystemPaths.h"

namespace {

using vrksim::json;

class BladeMRATest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vrk-blade-XXXXXX";
        dir_ = mkdtemp(tmpl);
        mkdir((dir_ + "/sim").c_str(), 0755);
        VRK::sys::setRoot(dir_);
        vrksim::clearFaults();
        vrksim::clearCalls();
    }
    void TearDown() override {
        vrksim::clearFaults();
        // The process stops using the directory as its root before the directory is deleted.
        VRK::sys::setRoot("");
        std::error_code ec;
        // With an error_code the removal reports failure without throwing out of the fixture.
        std::filesystem::remove_all(dir_, ec);
    }

    void bladeIs(const char* doc) { vrksim::store("blade", json::parse(doc)); }
    static void failOnce(const char* point) {
        vrksim::Fault f;
        // A fault in this mode is used up by the first call that meets it, which is why the second
        // factory call in the last test succeeds.
        f.mode = vrksim::Fault::Mode::Once;
        vrksim::setFault(point, f);
    }

    std::string dir_;
    Logger logger_{"BladeMRATest"};
};

TEST_F(BladeMRATest, AServerWithoutEnclosureStateIsNoBlade) {
    std::unique_ptr<BladeMRA> reader(BladeMRAFactory(logger_));
    ASSERT_TRUE(reader);
    BladeMRADataObject data(logger_);
    EXPECT_EQ(reader->getEnclosureData(&data), 0);
    EXPECT_FALSE(data.isBlade());
    EXPECT_FALSE(data.isQVServer());
}

TEST_F(BladeMRATest, ABladeReportsItsEnclosureAndRack) {
    bladeIs(R"({"isBlade": true, "isQVServer": true, "enclosureName": "enc-7", "rackName": "rack-2",
                "rackUUID": "09876543-21ab-cdef-0123-456789abcdef"})");
    std::unique_ptr<BladeMRA> reader(BladeMRAFactory(logger_));
    BladeMRADataObject data(logger_);
    ASSERT_EQ(reader->getEnclosureData(&data), 0);
    EXPECT_TRUE(data.isBlade());
    EXPECT_TRUE(data.isQVServer());
    std::string enclosure, rack, uuid;
    EXPECT_EQ(data.getEnclosureName(enclosure), 0);
    EXPECT_EQ(data.getRackName(rack), 0);
    EXPECT_EQ(data.getRackUUID(uuid), 0);
    EXPECT_EQ(enclosure, "enc-7");
    EXPECT_EQ(rack, "rack-2");
    EXPECT_EQ(uuid, "09876543-21ab-cdef-0123-456789abcdef");
}

TEST_F(BladeMRATest, FaultPointsFailTheFactoryTheQueryAndEachGetter) {
    bladeIs(
        R"({"isBlade": true, "isQVServer": false, "enclosureName": "e", "rackName": "r", "rackUUID": "u"})");
    failOnce("blade.BladeMRAFactory");
    EXPECT_EQ(BladeMRAFactory(logger_), nullptr);

    std::unique_ptr<BladeMRA> reader(BladeMRAFactory(logger_));
    ASSERT_TRUE(reader);
    BladeMRADataObject unfilled(logger_);
    failOnce("blade.getEnclosureData");
    EXPECT_NE(reader->getEnclosureData(&unfilled), 0);
    std::string text;
    EXPECT_NE(unfilled.getEnclosureName(text), 0);  // nothing was read

    BladeMRADataObject data(logger_);
    ASSERT_EQ(reader->getEnclosureData(&data), 0);
    EXPECT_FALSE(data.isQVServer());
    for (const char* point : {"blade.getEnclosureName", "blade.getRackName", "blade.getRackUUID"}) {
        SCOPED_TRACE(point);
        failOnce(point);
        std::string enclosure = "-", rack = "-", uuid = "-";
        // All three getters run in each round and the failures are added up: with the fault at
        // blade.getRackName the sum is 0 + 1 + 0 = 1. A fault left over from an earlier round
        // would make it 2.
        int failed = (data.getEnclosureName(enclosure) != 0) + (data.getRackName(rack) != 0) +
                     (data.getRackUUID(uuid) != 0);
        EXPECT_EQ(failed, 1);
    }
}

}  // namespace
