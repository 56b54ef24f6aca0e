// What a refreshed page must give for a controller, worked out from the
// simulated controller's description alone (sim/README.md, array.json):
// the drives, volumes, enclosures and arrays a controller so described
// reports.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArraySim.h"

namespace katest {

using arraysim::json;

inline std::uint64_t num(const json& o, const char* key, std::uint64_t fallback = 0) {
    if (!o.is_object() || !o.contains(key)) return fallback;
    const json& v = o[key];
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return std::stoull(v.get<std::string>(), nullptr, 0);
    if (v.is_number_integer()) return static_cast<std::uint64_t>(v.get<std::int64_t>());
    return v.get<std::uint64_t>();
}

inline bool flag(const json& o, const char* key, bool fallback = false) {
    return o.is_object() && o.contains(key) && o[key].is_boolean() ? o[key].get<bool>() : fallback;
}

inline std::string str(const json& o, const char* key, const std::string& fallback = "") {
    return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : fallback;
}

inline std::vector<int> numbers(const json& o, const char* key) {
    std::vector<int> out;
    if (o.is_object() && o.contains(key))
        for (const json& n : o[key]) out.push_back(n.get<int>());
    return out;
}

inline bool holds(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

inline bool feature(const json& c, const char* name) {
    return flag(c.value("features", json::object()), name);
}

struct ExpectedPath {
    std::string port;
    unsigned int box;
    int status;
};

// Paths of a drive or enclosure: one "not configured" path without a list.
inline std::vector<ExpectedPath> expectedPaths(const json& owner, unsigned int primaryBox) {
    std::vector<ExpectedPath> out;
    if (!owner.contains("paths")) return {{str(owner, "port"), primaryBox, 6}};
    for (const json& p : owner["paths"])
        out.push_back({str(p, "port"), static_cast<unsigned int>(num(p, "box")),
                       flag(p, "failed")   ? 5
                       : flag(p, "active") ? 2
                                           : 3});
    return out;
}

inline const json* logicalDrive(const json& c, int number) {
    for (const json& ld : c["logicalDrives"])
        if (static_cast<int>(num(ld, "number")) == number) return &ld;
    return nullptr;
}

// The logical drives that name `drive` as a data drive or as a spare.
inline std::vector<const json*> volumesOf(const json& c, int drive) {
    std::vector<const json*> out;
    for (const json& ld : c["logicalDrives"])
        if (holds(numbers(ld, "dataDrives"), drive) || holds(numbers(ld, "spareDrives"), drive))
            out.push_back(&ld);
    return out;
}

inline int expectedDriveStatus(const json& c, const json& d) {
    const json carrier = d.value("carrier", json::object());
    if (feature(c, "carrierAuthentication") && d.contains("carrier")) {
        const std::uint64_t a = num(carrier, "authentication");
        if (a != 0 && a != 1) return 0x8007;
    }
    const json erase = d.value("erase", json::object());
    if (erase.contains("status") && feature(c, "eraseProgress")) {
        switch (num(erase, "status") & 7) {
            case 2:
                return 0x8001;
            case 3:
                return 0x8002;
            case 1:
                return 0x8000;
            default:
                break;
        }
    }
    const json ssd = d.value("ssd", json::object());
    if (d.contains("ssd") && !feature(c, "ssdWearGauge")) {
        const std::uint64_t e = num(ssd, "endurance");
        if ((e & 0x80) || e > 10000) return 0x8006;
    }
    bool failedPath = false;
    for (const ExpectedPath& p : expectedPaths(d, 0)) failedPath = failedPath || p.status == 5;
    if (!flag(d, "inService", true)) return d.contains("paths") ? 4 : 3;
    if (flag(d, "predictiveFailure")) return 2;
    if (failedPath) return 0x8003;
    const int n = static_cast<int>(num(d, "number"));
    for (const json& ld : c["logicalDrives"])
        if (num(ld, "status") == 5 && ld.contains("rebuild") && ld["rebuild"].is_object() &&
            static_cast<int>(num(ld["rebuild"], "drive")) == n)
            return 0x8005;
    return 1;
}

inline int expectedConfiguration(const json& c, int drive) {
    bool data = false, spare = false;
    for (const json& ld : c["logicalDrives"]) {
        data = data || holds(numbers(ld, "dataDrives"), drive);
        spare = spare || holds(numbers(ld, "spareDrives"), drive);
    }
    return spare ? 3 : data ? 2 : 1;
}

inline std::string withoutBlanks(const std::string& s) {
    std::string out;
    for (char ch : s)
        if (ch != ' ') out += ch;
    return out;
}

inline std::string expectedFirmware(const std::string& f) {
    const std::size_t at = f.find("QZ");
    return at == std::string::npos ? f.substr(0, 8) : f.substr(at, 4);
}

inline std::uint64_t expectedRemainingBlocks(const json& c, const json& d) {
    const int n = static_cast<int>(num(d, "number"));
    std::uint64_t highest = 0;
    for (const json* ld : volumesOf(c, n))
        highest = std::max(highest, num(*ld, "firstBlock") + num(*ld, "blocksPerDrive") - 1);
    const std::uint64_t total = num(d, "totalBlocks"), reserved = num(d, "reservedBlocks");
    return highest == 0 ? total - reserved : total - (highest + 1) - reserved;
}

// Fault tolerance of a volume from its codes and data-drive count.
inline int expectedTolerance(const json& ld) {
    const std::uint64_t sub = num(ld, "raidSubLevel");
    switch (num(ld, "raidCode")) {
        case 0:
            return 1;
        case 1:
            return sub == 2 || sub == 3 ? 4 : 0;
        case 2:
            return numbers(ld, "dataDrives").size() >= 3 ? 3 : 2;
        case 3:
            return sub == 4 || sub == 5 || sub == 7 || sub == 16 ? 8 : sub == 2 || sub == 3 ? 5 : 0;
        case 4:
            return 6;
        case 5:
            return sub == 2 ? 7 : sub == 7 ? 9 : 0;
        case 128:
            return 12;
        default:
            return 0;
    }
}

inline int expectedVolumeStatus(const json& c, const json& ld) {
    static const std::map<int, int> byCode = {
        {2, 0x8005},  {3, 0x8004},  {4, 0x8008},  {5, 0x8009},  {6, 0x800A},  {7, 0x8000},
        {8, 0x8002},  {9, 0x8003},  {10, 0x8001}, {11, 0x8006}, {12, 0x8007}, {13, 0x8015},
        {14, 0x8016}, {15, 0x800B}, {18, 0x8017}, {19, 0x8018}, {20, 0x800E}, {22, 0x8011},
        {23, 0x8012}, {24, 0x8010}, {25, 0x8013}, {26, 0x8014}};
    const int code = static_cast<int>(num(ld, "status"));
    int failed = 0, all = 0;
    std::vector<int> members = numbers(ld, "dataDrives");
    for (int d : numbers(ld, "spareDrives")) members.push_back(d);
    for (int d : members)
        for (const json& pd : c["physicalDrives"])
            if (static_cast<int>(num(pd, "number")) == d)
                for (const ExpectedPath& p : expectedPaths(pd, 0)) {
                    ++all;
                    failed += p.status == 5;
                }
    if (code == 0) return failed > 0 ? 0x800D : 2;
    if (code == 1) return failed == all ? 4 : 3;
    auto it = byCode.find(code);
    return it == byCode.end() ? 0 : it->second;
}

inline std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The arrays of a controller: volumes grouped by equal data and spare sets,
// each represented by the one that starts highest (the lowest number among
// equals), in the order of their first volume.
struct ExpectedArray {
    std::vector<int> data, spares;
    int representative;
    std::uint64_t first;
};

inline std::vector<ExpectedArray> expectedArrays(const json& c) {
    std::vector<ExpectedArray> arrays;
    std::vector<const json*> volumes;
    for (const json& ld : c["logicalDrives"]) volumes.push_back(&ld);
    std::sort(volumes.begin(), volumes.end(),
              [](const json* a, const json* b) { return num(*a, "number") < num(*b, "number"); });
    for (const json* ld : volumes) {
        std::vector<int> data = numbers(*ld, "dataDrives"), spares = numbers(*ld, "spareDrives");
        std::sort(data.begin(), data.end());
        std::sort(spares.begin(), spares.end());
        const int number = static_cast<int>(num(*ld, "number"));
        const std::uint64_t first = num(*ld, "firstBlock");
        auto it = std::find_if(arrays.begin(), arrays.end(),
                               [&](const ExpectedArray& a) { return a.data == data && a.spares == spares; });
        if (it == arrays.end()) {
            arrays.push_back({data, spares, number, first});
        } else if (first > it->first) {
            it->representative = number;
            it->first = first;
        }
    }
    return arrays;
}

inline std::string arrayIdentifier(const ExpectedArray& a) {
    std::string id = "d";
    char part[16];
    for (int d : a.data) {
        std::snprintf(part, sizeof part, " %4d", d);
        id += part;
    }
    id += " s";
    for (int d : a.spares) {
        std::snprintf(part, sizeof part, " %4d", d);
        id += part;
    }
    return id;
}

}  // namespace katest
