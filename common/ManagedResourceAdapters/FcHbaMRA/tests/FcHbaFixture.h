// A simulated server (a copy of the standard one) whose Fibre Channel
// adapters a test scripts through sim/fc.json, the stand-ins' fault points
// and their call records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FcHbaMRA.h"
#include "LogCapture.h"
#include "SimState.h"
#include "TempServer.h"

namespace fctest {

using vrksim::json;

inline constexpr const char* kLibrary = "/usr/lib/qzhba/libcorvane-cfc.so";

// State 2 reads back as Online. Speeds and the FC id are hex text here but come back as numbers,
// so "0x10" is read as 0x10.
inline json port(const std::string& wwn, int state = 2) {
    return json{{"wwn", wwn},
                {"fcId", "0x010a00"},
                {"type", 5},
                {"state", state},
                {"speed", "0x10"},
                {"supportedSpeed", "0x1a"},
                {"maxFrameSize", 2048},
                {"fabricName", "10:00:0a:52:4b:f0:00:01"},
                {"symbolicName", "port"},
                {"osDeviceName", "vmhba9"},
                {"counters", {{"TxFrames", 10}, {"RxFrames", 20}, {"InvalidCRCCount", 3}}}};
}

// A handle from 1 to 9 completes the last byte of the node WWN, so handle 2 ends it in 02. The
// serial number follows the name: a0 gives CVS-a0.
inline json adapter(const std::string& name, const std::string& pci, int vendorHandle, json ports) {
    return json{{"name", name},
                {"libraryPath", kLibrary},
                {"vendorHandle", vendorHandle},
                {"pci", pci},
                {"manufacturer", "Corvane Storage"},
                {"serialNumber", "CVS-" + name},
                {"model", "CFC-16 Mk2"},
                {"modelDescription", "Corvane CFC-16 Mk2 Fibre Channel HBA"},
                {"nodeWWN", "20:00:0a:52:4b:00:00:0" + std::to_string(vendorHandle)},
                {"nodeSymbolicName", "node"},
                {"hardwareVersion", "0000000C"},
                {"driverVersion", "11.2.156.0"},
                {"optionROMVersion", "3.09"},
                {"firmwareVersion", "2.10A4"},
                {"ports", std::move(ports)}};
}

class FcHbaFixture : public ::testing::Test {
protected:
    FcHbaFixture() : server(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard") {}

    // Runs after the test body has returned, so the readers and adapters in its locals are already
    // destroyed and their calls are counted too, while the server still exists.
    void TearDown() override {
        EXPECT_EQ(0u, vrksim::callCount("hbaapi.misuse")) << misuse();
        EXPECT_EQ(0, vrksim::balance("hbaapi.handle")) << "every open adapter is closed";
    }

    void adapters(json list) { vrksim::store("fc", json{{"adapters", std::move(list)}}); }

    static void fault(const std::string& point, vrksim::Fault::Mode mode = vrksim::Fault::Mode::Always,
                      int rc = 1) {
        vrksim::Fault f;
        f.mode = mode;
        f.rc = rc;
        vrksim::setFault(point, f);
    }
    static void faultOnce(const std::string& point) { fault(point, vrksim::Fault::Mode::Once); }

    static std::size_t calls(const std::string& function) { return vrksim::callCount(function); }
    // The functions called since the last clearCalls, in order.
    static std::vector<std::string> sequence() {
        std::vector<std::string> out;
        for (const auto& c : vrksim::calls())
            if (c.function.rfind("hbaapi.", 0) == 0 || c.function.rfind("tolvi.", 0) == 0)
                out.push_back(c.function);
        return out;
    }
    static std::string misuse() {
        std::string out;
        for (const auto& c : vrksim::calls("hbaapi.misuse")) out += c.args + "\n";
        return out;
    }

    // Every adapter of the reader, in order, with the status of each.
    struct Read {
        std::vector<std::unique_ptr<FcHbaAdapter>> adapters;
        std::vector<FcHbaAdapterStatusEnum> statuses;
        FcHbaAdapterStatusEnum last = FC_HBA_ADAPTER_OK;
    };
    static Read readAll(FcHbaMRA& reader) {
        Read r;
        // The next adapter is found from the previous one, which therefore has to stay alive;
        // r.adapters takes ownership without ending its life. The call that returns null also
        // writes r.last, but adds no entry to r.statuses.
        for (FcHbaAdapter* a = reader.getFirstData(r.last); a != nullptr; a = reader.getNextData(a, r.last)) {
            r.adapters.emplace_back(a);
            r.statuses.push_back(r.last);
        }
        return r;
    }

    vrksim::TempServer server;
    LogCapture capture;
    Logger logger{std::string("Test")};
};

}  // namespace fctest
