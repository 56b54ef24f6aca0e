// Test fixture: a simulated SAS topology (SasTopologyBuilders.h) on a
// scratch server, with the data library's lists built and refreshed over it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CsmiSim.h"
#include "LogCapture.h"
#include "PciFunctions.h"
#include "SasHbaMRA.h"
#include "SasTopologyBuilders.h"
#include "SimState.h"
#include "TempServer.h"

namespace sastest {

// Writes the adapters into a scratch server: one PCI function each, the
// "/proc/mpt" entries of the kind-0 adapters, and sim/sas.json.
inline void writeAdapters(const vrksim::TempServer& s, const json& adapters) {
    std::vector<vrktest::PciFunction> functions;
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        vrktest::PciFunction f;
        f.bus = 0x10 + static_cast<int>(i);
        f.classCode = 0x01;
        f.subClass = 0x07;
        functions.push_back(f);
        if (adapters[i]["kind"] == 0)
            s.write("proc/mpt/ioc" + std::to_string(adapters[i]["controller"].get<int>()) + "/summary",
                    "ioc\n");
    }
    vrktest::writePciFunctions(s, functions);
    csmisim::storeDescription(json{{"adapters", adapters}});
}

class SasScenario : public ::testing::Test {
protected:
    SasScenario() {
        mapper.clear();
        mapper_array_cnt = 0;
        SasResetEnumeration();
        csmisim::clearRequests();
    }
    ~SasScenario() override {
        FreeSasList(&root);
        mapper.clear();
        mapper_array_cnt = 0;
        SasResetEnumeration();
    }

    // Writes the adapters (one PCI function each; the kind-0 adapters get
    // their "/proc/mpt" entries) and builds the lists.
    void start(const json& adapters) {
        writeAdapters(s, adapters);
        ASSERT_EQ(0, CreateSasLists(&root));
    }

    void refresh(int times = 1) {
        for (int i = 0; i < times; ++i) UpdateSasData(&root);
    }

    // Changes the description in force.
    void change(const std::function<void(json&)>& edit) {
        json doc = csmisim::description();
        edit(doc);
        csmisim::storeDescription(doc);
    }
    // The device of an adapter with this address in `doc`.
    static json& device(json& doc, int adapter, const std::string& sas) {
        for (json& d : doc["adapters"][static_cast<std::size_t>(adapter)]["devices"])
            if (d["sasAddress"] == sas) return d;
        throw std::invalid_argument("no device " + sas);
    }
    void setDevice(int adapter, const std::string& sas, const char* key, const json& value) {
        change([&](json& doc) { device(doc, adapter, sas)[key] = value; });
    }

    SasHba* hba(unsigned index = 0) const {
        for (SasHba* h = root.pHbaList; h; h = h->pNext)
            if (h->uHbaIndex == index) return h;
        return nullptr;
    }
    static SasPhyDrv* drive(const SasHba* h, const std::string& sas) {
        for (SasPhyDrv* d = h->pPhyDrvList; d; d = d->pNext)
            if (sas == d->szSasAddress) return d;
        return nullptr;
    }
    static std::size_t count(const SasPhyDrv* d) {
        std::size_t n = 0;
        for (; d; d = d->pNext) ++n;
        return n;
    }
    static std::size_t count(const SasBox* b) {
        std::size_t n = 0;
        for (; b; b = b->pNext) ++n;
        return n;
    }
    static std::size_t count(const SasLogDrv* l) {
        std::size_t n = 0;
        for (; l; l = l->pNext) ++n;
        return n;
    }
    // Requests the simulator accepted with this code since the last clear.
    static std::size_t requestsOf(std::uint32_t code, std::uint8_t cdb0 = 0) {
        std::size_t n = 0;
        for (const csmisim::Request& r : csmisim::requests())
            if (r.code == code && r.result == "ok" && (!cdb0 || (r.bytes.size() > 44 && r.bytes[44] == cdb0)))
                ++n;
        return n;
    }

    vrksim::TempServer s;
    LogCapture capture;
    SasData root{};
};

}  // namespace sastest
