// Simulated SAS topologies built in code: the members of sim/sas.json for
// adapters, disks, tapes, expanders, enclosures and RAID sets (tests and
// benchmarks).
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sastest {

using json = nlohmann::json;

// Subsystem ids of boards of each model group.
constexpr const char* kSecondGeneration = "0x3040";  // model 9
constexpr const char* kFirstGeneration = "0x0041";   // model 3
constexpr const char* kUnknownBoard = "0x9999";      // model 2

// A SAS address text: a prefix and a number.
inline std::string address(unsigned prefix, unsigned n) {
    char text[17];
    std::snprintf(text, sizeof text, "50%06X%08X", prefix & 0xFFFFFF, n);
    return text;
}

inline json merged(json base, const json& extra) {
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
    return base;
}

// A SCSI address on channel 0 made from the low byte of the SAS address.
inline json scsiAddress(const std::string& sas) {
    return {{"channel", 0}, {"id", std::stoul(sas.substr(14), nullptr, 16)}, {"lun", 0}};
}

// A SAS disk of 300 GB at 10000 rpm.
inline json disk(const std::string& sas, const json& extra = json::object()) {
    return merged({{"kind", "disk"},
                   {"scsi", scsiAddress(sas)},
                   {"sasAddress", sas},
                   {"protocol", "ssp"},
                   {"vendor", "QZX"},
                   {"product", "Mk4 SAS 300GB"},
                   {"revision", "QZ04"},
                   {"serialNumber", "SN" + sas.substr(8)},
                   {"blocks", 585937500},
                   {"blockSize", 512},
                   {"rpm", 10000}},
                  extra);
}

inline json tape(const std::string& sas) {
    return {{"kind", "tape"},
            {"sasAddress", sas},
            {"scsi", scsiAddress(sas)},
            {"vendor", "QZ"},
            {"product", "Tape LT7 Mk2"},
            {"revision", "K3C1"},
            {"serialNumber", "TP" + sas.substr(8)}};
}

// An expander with devices on its phys 0, 1, ... (and a virtual phy for an
// enclosure when given).
inline json expander(const std::string& sas, const std::vector<std::string>& attached,
                     const std::string& enclosure = "") {
    json phys = json::array();
    for (std::size_t i = 0; i < attached.size(); ++i) phys.push_back({{"phy", i}, {"attached", attached[i]}});
    if (!enclosure.empty())
        phys.push_back({{"phy", attached.size()}, {"attached", enclosure}, {"virtual", true}});
    return {{"kind", "expander"}, {"sasAddress", sas}, {"vendor", "QZX"}, {"product", "SAS Expander Mk2"},
            {"revision", "0210"}, {"phys", phys}};
}

// An enclosure of `bays` bays with drives in bays 1, 2, ...
inline json enclosure(const std::string& sas, const std::string& expanderSas, int bays,
                      const std::vector<std::string>& drives, const json& extra = json::object()) {
    json slots = json::array();
    for (std::size_t i = 0; i < drives.size(); ++i)
        slots.push_back({{"slot", i + 1}, {"device", drives[i]}, {"status", 1}});
    return merged({{"kind", "enclosure"},
                   {"sasAddress", sas},
                   {"expander", expanderSas},
                   {"vendor", "QZX"},
                   {"product", "SAS Bay Mk2"},
                   {"revision", "0125"},
                   {"serialNumber", "BX" + sas.substr(8)},
                   {"bays", bays},
                   {"slots", slots},
                   {"power", {1, 1}},
                   {"cooling", {1, 1}},
                   {"temperature", {1}}},
                  extra);
}

// An adapter with the given devices on its phys 0, 1, ... (eight phys).
inline json adapter(int kind, int controller, const char* subsystemId, const std::vector<std::string>& onPhys,
                    const std::vector<json>& devices, const json& extra = json::object()) {
    json phys = json::array();
    for (int i = 0; i < 8; ++i) {
        json p = {{"phy", i}};
        if (static_cast<std::size_t>(i) < onPhys.size() && !onPhys[static_cast<std::size_t>(i)].empty())
            p["attached"] = onPhys[static_cast<std::size_t>(i)];
        phys.push_back(p);
    }
    char pci[16];
    std::snprintf(pci, sizeof pci, "0000:%02x:00.0", 0x10 + controller + kind * 8);
    return merged({{"kind", kind},
                   {"controller", controller},
                   {"pci", pci},
                   {"subsystem", {"0x1ef7", subsystemId}},
                   {"busType", 3},
                   {"serialNumber", "HBA" + std::to_string(kind) + std::to_string(controller)},
                   {"firmware", "2.5.14.0"},
                   {"bios", "7.31.0.4"},
                   {"status", 1},
                   {"hostNumber", 4 + kind * 8 + controller},
                   {"sasAddress", address(0xA0B1C0 + static_cast<unsigned>(kind * 16 + controller), 0)},
                   {"connectors", {"1I", "1I", "1I", "1I", "2I", "2I", "2I", "2I"}},
                   {"phys", phys},
                   {"raid", {{"sets", json::array()}}},
                   {"driver", {{"name", "qzsas"}, {"revision", "2.10.0.1"}}},
                   {"devices", json(devices)}},
                  extra);
}

// A RAID set of members (usage 1) and spares (usage 2), all drive status 0.
inline json raidSet(int index, int type, const std::vector<std::string>& members,
                    const std::vector<std::string>& spares = {}) {
    json drives = json::array();
    for (const std::string& m : members) drives.push_back({{"sasAddress", m}, {"status", 0}, {"usage", 1}});
    for (const std::string& s : spares) drives.push_back({{"sasAddress", s}, {"status", 0}, {"usage", 2}});
    return {{"index", index},     {"type", type},  {"status", 0},
            {"capacity", 286102}, {"stripe", 256}, {"drives", drives}};
}

}  // namespace sastest
