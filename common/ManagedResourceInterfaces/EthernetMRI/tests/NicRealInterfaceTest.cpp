// The legacy reads on this machine's own network interface, compared with
// what the ethtool and ip programs report.  The interface's "/dev" node is a
// kernel socket (KernelSocket.h), so the reads reach the kernel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Devices.h"
#include "EthernetMRI.h"
#include "EthtoolRecords.h"
#include "KernelSocket.h"
#include "LogCapture.h"
#include "RunProgram.h"

namespace {

// The first interface that is not a loopback and is up (one that is down
// answers few requests); "" when there is none.
std::string firstInterface() {
    const auto r = vrktest::runProgram({"ip", "-j", "link", "show"});
    if (r.status != 0) return "";
    const auto links = nlohmann::json::parse(r.out, nullptr, false);
    if (!links.is_array()) return "";
    for (const auto& l : links)
        if (l.value("link_type", "") != "loopback" && l.value("operstate", "") == "UP")
            return l.value("ifname", "");
    return "";
}

// "key: value" lines of a program's output, keys and values trimmed.
std::map<std::string, std::string> fields(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
    };
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            out.emplace(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return out;
}

std::string macOf(const std::string& colonText) {
    std::string hex;
    for (char c : colonText)
        if (c != ':') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

class RealInterface : public ::testing::Test {
protected:
    void SetUp() override {
        if (!vrktest::haveProgram("ethtool") || !vrktest::haveProgram("ip"))
            GTEST_SKIP() << "no ethtool or ip program";
        name = firstInterface();
        if (name.empty()) GTEST_SKIP() << "this machine has no network interface that is up";
        nictest::KernelSocket::attach(name);
        mri = std::make_unique<EthernetMRI>(log);
        rec = std::make_unique<net_if>(mri->logger);
        rec->if_name = name;
        ASSERT_EQ(0, mri->_get_socket_desc(*rec));
    }
    void TearDown() override {
        if (rec && rec->fd != -1) VRK::sys::closeDevice(rec->fd);
        if (!name.empty()) nictest::KernelSocket::detach(name);
    }
    std::map<std::string, std::string> ethtool(const std::string& option) {
        std::vector<std::string> argv{"ethtool"};
        if (!option.empty()) argv.push_back(option);
        argv.push_back(name);
        return fields(vrktest::runProgram(argv).out);
    }

    Logger log{"Test"};
    std::string name;
    std::unique_ptr<EthernetMRI> mri;
    std::unique_ptr<net_if> rec;
};

TEST_F(RealInterface, DriverInformation) {
    ASSERT_EQ(0, mri->_get_driver_info(*rec));
    auto info = ethtool("-i");
    EXPECT_EQ(info["driver"], rec->driver);
    EXPECT_EQ(info["version"], rec->version);
    EXPECT_EQ(info["firmware-version"], rec->fw_version);
    EXPECT_EQ(info["bus-info"], rec->bus_info);
    const VRK::eth::BusAddress a = VRK::eth::parseBusInfo(info["bus-info"]);
    EXPECT_EQ(a.bus, rec->pci_bus);
    EXPECT_EQ(a.device, rec->pci_device);
    EXPECT_EQ(a.function, rec->pci_function);
}

TEST_F(RealInterface, LinkAndSettings) {
    ASSERT_EQ(0, mri->_get_link_status(*rec));
    auto plain = ethtool("");
    EXPECT_EQ(plain["Link detected"] == "yes" ? net_if::LINK_UP : net_if::LINK_DOWN, rec->link_status);
    if (mri->_get_eth_settings(*rec) != 0) GTEST_SKIP() << name << " reports no settings";
    const std::string speed = plain["Speed"];
    if (speed == "Unknown!")
        EXPECT_EQ(0xFFFF, rec->link_speed);
    else
        EXPECT_EQ(speed, std::to_string(rec->link_speed) + "Mb/s");
    const std::string duplex = plain["Duplex"];
    EXPECT_EQ(duplex == "Full" ? 1 : duplex == "Half" ? 0 : 0xFF, rec->duplex) << duplex;
    const std::map<std::string, int> ports = {{"Twisted Pair", PORT_TP}, {"AUI", PORT_AUI},
                                              {"BNC", PORT_BNC},         {"MII", PORT_MII},
                                              {"FIBRE", PORT_FIBRE},     {"Direct Attach Copper", PORT_DA},
                                              {"None", PORT_NONE},       {"Other", PORT_OTHER}};
    ASSERT_TRUE(ports.count(plain["Port"])) << plain["Port"];
    EXPECT_EQ(ports.at(plain["Port"]), rec->port_type);
    EXPECT_EQ(plain["Auto-negotiation"] == "on", rec->auto_neg != 0);
}

TEST_F(RealInterface, StatisticsBetweenTwoReadsOfTheProgram) {
    const auto before = ethtool("-S");
    ASSERT_EQ(0, mri->_get_eth_stats(*rec));
    const auto after = ethtool("-S");
    EXPECT_EQ(before.size() - 1, rec->n_stats) << "one line per counter after the title";
    for (const auto& [counter, value] : before) {
        const VRK::eth::Counter c = VRK::eth::legacyCounter(counter);
        if (c == VRK::eth::CounterCount || !after.count(counter)) continue;
        SCOPED_TRACE(counter);
        EXPECT_LE(std::stoull(value), rec->counter(c));
        EXPECT_GE(std::stoull(after.at(counter)), rec->counter(c));
    }
}

TEST_F(RealInterface, CoalescingAndAddresses) {
    ASSERT_EQ(0, mri->_get_coalesce(*rec));
    const std::string interval = ethtool("-c")["sample-interval"];
    EXPECT_EQ(interval == "n/a" ? "0" : interval, std::to_string(rec->sample_interval));

    ASSERT_EQ(0, mri->_get_curr_MAC(*rec));
    const auto link = nlohmann::json::parse(vrktest::runProgram({"ip", "-j", "link", "show", name}).out);
    EXPECT_EQ(macOf(link[0].value("address", "")), rec->curr_mac);

    const std::string permanent = ethtool("-P")["Permanent address"];
    if (mri->_get_perm_MAC(*rec) == 0) {
        EXPECT_EQ(permanent == "not set" ? "000000000000" : macOf(permanent), rec->perm_mac);
    }
}

TEST_F(RealInterface, WakeOnLan) {
    LogCapture capture;
    const int rc = mri->_get_wol_settings(*rec);
    const auto plain = ethtool("");
    auto supports = plain.find("Supports Wake-on");
    if (supports == plain.end()) {
        EXPECT_NE(0, rc);
        EXPECT_TRUE(capture.contains("ERROR! ETHTOOL_GWOL ioctl to " + name + " failed with errno "))
            << capture.dump();
    } else {
        EXPECT_EQ(0, rc);
        EXPECT_EQ(supports->second != "d", rec->wakeOnLanSupported != 0);
    }
}

}  // namespace
