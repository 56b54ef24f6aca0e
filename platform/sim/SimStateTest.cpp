#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "SimState.h"
#include "SystemPaths.h"

namespace {

class SimStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vrk-sim-XXXXXX";
        dir_ = mkdtemp(tmpl);
        mkdir((dir_ + "/sim").c_str(), 0755);
        VRK::sys::setRoot(dir_);
        vrksim::clearFaults();
        vrksim::clearCalls();
    }
    void TearDown() override { VRK::sys::setRoot(""); }
    std::string dir_;
};

}  // namespace

TEST_F(SimStateTest, KeysReachIntoInterfaceDocumentsAndPersist) {
    EXPECT_FALSE(vrksim::get("bmc.romvars.ZKHVM3").has_value());
    vrksim::set("bmc.romvars.ZKHVM3", "0x07");
    vrksim::set("fans.list", vrksim::json::array({{{"status", "ok"}}, {{"status", "ok"}}}));
    vrksim::set("fans.list.1.status", vrksim::parseValue("failed"));
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM3")->get<std::string>(), "0x07");
    EXPECT_EQ(vrksim::get("fans.list.1.status")->get<std::string>(), "failed");
    EXPECT_EQ(vrksim::load("fans")["list"][0]["status"], "ok");
    EXPECT_THROW(vrksim::set("fans.list.7.status", "x"), std::out_of_range);
    EXPECT_EQ(vrksim::parseValue("42").get<int>(), 42);
}

TEST_F(SimStateTest, ChangesByAnotherWriterAreSeen) {
    vrksim::set("mp.present", true);
    EXPECT_TRUE(vrksim::get("mp.present")->get<bool>());
    std::ofstream(dir_ + "/sim/mp.json") << "{\"present\": false, \"extra\": 1}";
    EXPECT_FALSE(vrksim::get("mp.present")->get<bool>());
    std::ofstream(dir_ + "/sim/mp.json") << "{broken";
    EXPECT_THROW(vrksim::load("mp"), std::runtime_error);
}

TEST_F(SimStateTest, ServerConfKeysEditTheTextFile) {
    std::ofstream(dir_ + "/sim/server.conf") << "# comment\nhostname=a\n";
    vrksim::set("server.hostname", "b");
    vrksim::set("server.machine", "ia64");
    EXPECT_EQ(vrksim::get("server.hostname")->get<std::string>(), "b");
    std::ifstream in(dir_ + "/sim/server.conf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# comment\nhostname=b\nmachine=ia64\n");
}

TEST_F(SimStateTest, FaultModes) {
    vrksim::Fault once;
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 5;
    vrksim::setFault("bmc.BMC_open", once);
    EXPECT_EQ(vrksim::checkFault("bmc.BMC_open")->rc, 5);
    EXPECT_FALSE(vrksim::checkFault("bmc.BMC_open"));

    vrksim::Fault nth;
    nth.mode = vrksim::Fault::Mode::Nth;
    nth.n = 2;
    vrksim::setFault("mp.cmd", nth);
    EXPECT_FALSE(vrksim::checkFault("mp.cmd"));
    EXPECT_TRUE(vrksim::checkFault("mp.cmd"));
    EXPECT_FALSE(vrksim::checkFault("mp.cmd"));

    std::ofstream(dir_ + "/sim/faults.json") << R"({"csmi.ioctl[0xCC770018]": {"rc": -1, "errno": 5}})";
    auto f = vrksim::checkFault("csmi.ioctl[0xCC770018]");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->err, 5);
}

TEST_F(SimStateTest, RecordingAndBalance) {
    vrksim::record("mp.trap", "oid=1.3", {1, 2, 3});
    vrksim::record("mp.cmd", "x");
    EXPECT_EQ(vrksim::callCount("mp.trap"), 1u);
    EXPECT_EQ(vrksim::calls("mp.trap")[0].bytes, (std::vector<unsigned char>{1, 2, 3}));
    // Balances live for the process (they count objects, not calls).
    const long before = vrksim::balance("bmc.session");
    vrksim::countOpen("bmc.session");
    vrksim::countOpen("bmc.session");
    vrksim::countClose("bmc.session");
    EXPECT_EQ(vrksim::balance("bmc.session") - before, 1);
}
