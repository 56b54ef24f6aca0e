// Test fixture of the CSMI access layer: a scratch server whose PCI
// inventory holds SAS functions, "/proc/mpt" entries and the simulated
// adapters of sim/sas.json.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CsmiAccess.h"
#include "CsmiSim.h"
#include "LogCapture.h"
#include "PciFunctions.h"
#include "SimState.h"
#include "TempServer.h"

namespace csmitest {

using json = nlohmann::json;

// One simulated adapter of sim/sas.json.
inline json adapter(int kind, int controller, const std::string& pci,
                    const std::string& subsystemId = "0x3040") {
    return json{
        {"kind", kind},
        {"controller", controller},
        {"pci", pci},
        {"subsystem", {"0x1ef7", subsystemId}},
        {"busType", 3},
        {"serialNumber", "QZ2S7H004" + std::to_string(controller)},
        {"firmware", "2.5.14.0"},
        {"bios", "7.31.0.4"},
        {"status", 1},
        {"hostNumber", 4 + kind * 8 + controller},
        {"driver",
         {{"name", kind == 0 ? "qzsas" : "qzsas2"}, {"revision", "2.10.0.1"}, {"csmiRevision", "0.82"}}}};
}

// An adapter found by an enumeration.
struct Found {
    int index;
    int kind;
    std::uint32_t controller;
    bool operator==(const Found& o) const {
        return index == o.index && kind == o.kind && controller == o.controller;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << "{index " << f.index << ", kind " << f.kind << ", controller " << f.controller << "}";
}

class CsmiFixture : public ::testing::Test {
protected:
    CsmiFixture() {
        mapper.clear();
        mapper_array_cnt = 0;
        SasResetEnumeration();
        csmisim::clearRequests();
    }
    ~CsmiFixture() override {
        for (SasHandle* h : open_) CloseSasHandle(h);
        mapper.clear();
        mapper_array_cnt = 0;
        SasResetEnumeration();
    }

    // `sasFunctions` SAS functions on buses 0x10 and up, the "/proc/mpt"
    // entries, and the adapters.
    void server(int sasFunctions, const std::vector<std::string>& procEntries, const json& adapters) {
        server(s, sasFunctions, procEntries, adapters);
    }
    static void server(const vrksim::TempServer& into, int sasFunctions,
                       const std::vector<std::string>& procEntries, const json& adapters) {
        std::vector<vrktest::PciFunction> functions;
        for (int i = 0; i < sasFunctions; ++i) {
            vrktest::PciFunction f;
            f.bus = 0x10 + i;
            f.classCode = 0x01;
            f.subClass = i % 2 ? 0x00 : 0x07;
            functions.push_back(f);
        }
        vrktest::writePciFunctions(into, functions);
        for (const std::string& e : procEntries) into.write("proc/mpt/" + e + "/summary", e + "\n");
        csmisim::storeDescription(json{{"adapters", adapters}});
    }

    // Every adapter of one enumeration (the handles stay open until the end
    // of the test).
    std::vector<Found> enumerate() {
        std::vector<Found> found;
        const int hosts = GetSasHostCount();
        SasResetEnumeration();
        SasHandle* h = nullptr;
        int index = -1;
        for (SasGetNextHba(nullptr, &h, &index, hosts); h; SasGetNextHba(h, &h, &index, hosts)) {
            open_.push_back(h);
            found.push_back({index, kindOf(h), controllerOf(h)});
        }
        return found;
    }

    // The node and controller a handle's requests reach, from the requests
    // the simulator accepted on its descriptor.
    int kindOf(SasHandle* h) const {
        for (const csmisim::Request& r : csmisim::requests())
            if (r.descriptor == h->iFd) return r.node == "/dev/mptctl_sas" ? 0 : 1;
        return -1;
    }
    std::uint32_t controllerOf(SasHandle* h) const {
        std::uint32_t c = ~0u;
        for (const SasMapperEntry& e : mapper)
            if (e.fd == h->iFd) c = e.controller;
        return c;
    }

    vrksim::TempServer s;
    LogCapture capture;
    std::vector<SasHandle*> open_;
};

}  // namespace csmitest
