// Stand-in for the management-log data library over the simulated server's
// log document <root>/sim/rkl.json:
//
//   {"entries": [{"recordId": "17", "severity": 5, "creationTime": 1700000000,
//                 "updateTime": 1700000100, "occurrenceCount": 2,
//                 "description": "...", "rawDataHex": "0a00ff"}, ...]}
//
// A member left out of an entry makes its getter answer "absent".  Severity
// scale: 2 informational, 3 repaired, 4 caution, 5 critical.  Repairing an
// entry marks it repaired (severity 3, "repaired": true, update time now).
#include "RKLMRA.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "SimState.h"
#include "SystemInfo.h"

namespace {

using vrksim::json;

constexpr int kSeverityRepaired = 3;
constexpr int kSeverityCaution = 4;

int faultRc(const std::string& point) {
    auto fault = vrksim::checkFault(point);
    if (!fault) return 0;
    return fault->rc != 0 ? fault->rc : 1;
}

bool intMember(const json& entry, const char* name, int& out) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) return false;
    long long v = it->get<long long>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool stringMember(const json& entry, const char* name, std::string& out) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool decodeHex(const std::string& hex, std::string& out) {
    if (hex.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    out = std::move(bytes);
    return true;
}

// The entry number a record id stands for: the whole id as a decimal number.
bool recordNumber(const json& entry, int& number) {
    std::string id;
    if (!stringMember(entry, "recordId", id) || id.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(id.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    number = static_cast<int>(v);
    return true;
}

class SimEntry : public RKLMRADataObject {
public:
    explicit SimEntry(json entry) : _entry(std::move(entry)) { vrksim::countOpen("rkl.entry"); }
    ~SimEntry() override { vrksim::countClose("rkl.entry"); }

    int getRawData(std::string& raw) override {
        std::string hex;
        return stringMember(_entry, "rawDataHex", hex) && decodeHex(hex, raw) ? 0 : 1;
    }
    int getCreationTime(int& s) override { return intMember(_entry, "creationTime", s) ? 0 : 1; }
    int getUpdateTime(int& s) override { return intMember(_entry, "updateTime", s) ? 0 : 1; }
    int getOccurrenceCount(int& c) override { return intMember(_entry, "occurrenceCount", c) ? 0 : 1; }
    int getSeverity(int& s) override { return intMember(_entry, "severity", s) ? 0 : 1; }
    int getRecordID(std::string& id) override { return stringMember(_entry, "recordId", id) ? 0 : 1; }
    int getDescription(std::string& t) override { return stringMember(_entry, "description", t) ? 0 : 1; }

private:
    json _entry;
};

// Reads the entry list, or reports why it cannot.
bool loadEntries(Logger& logger, json& doc) {
    try {
        doc = vrksim::load("rkl");
    } catch (const std::exception& e) {
        logger.error("management log unreadable: %s", e.what());
        return false;
    }
    if (!doc.contains("entries")) doc["entries"] = json::array();
    if (!doc["entries"].is_array()) {
        logger.error("management log unreadable: \"entries\" is not a list");
        return false;
    }
    return true;
}

bool storeEntries(Logger& logger, const json& doc) {
    try {
        vrksim::store("rkl", doc);
        return true;
    } catch (const std::exception& e) {
        logger.error("management log not written: %s", e.what());
        return false;
    }
}

void markRepaired(json& entry) {
    entry["severity"] = kSeverityRepaired;
    entry["repaired"] = true;
    entry["updateTime"] = static_cast<long long>(VRK::sys::now());
}

class SimReader : public RKLMRA {
public:
    explicit SimReader(Logger& logger) : _logger(logger) { vrksim::countOpen("rkl.reader"); }
    ~SimReader() override { vrksim::countClose("rkl.reader"); }

    int getFirstData(RKLMRADataObject*& entry) override {
        _entries = json::array();
        _next = 0;
        if (int rc = faultRc("rkl.getFirstData")) return rc;
        json doc;
        if (!loadEntries(_logger, doc)) return 3;
        _entries = doc["entries"];
        return step(entry);
    }

    int getNextData(RKLMRADataObject*& entry) override {
        if (int rc = faultRc("rkl.getNextData")) return rc;
        return step(entry);
    }

private:
    int step(RKLMRADataObject*& entry) {
        if (_next >= _entries.size()) return 2;
        entry = new SimEntry(_entries[_next++]);
        return 0;
    }

    Logger _logger;
    json _entries = json::array();
    std::size_t _next = 0;
};

}  // namespace

RKLMRA* RKLMRAFactory(Logger& logger) {
    vrksim::record("rkl.RKLMRAFactory", "");
    if (vrksim::checkFault("rkl.RKLMRAFactory")) return nullptr;
    return new SimReader(logger);
}

RKLMRALog::RKLMRALog(Logger& logger) : _logger(logger) {}
RKLMRALog::~RKLMRALog() = default;

int RKLMRALog::performClearLog() {
    vrksim::record("rkl.performClearLog", "");
    if (int rc = faultRc("rkl.performClearLog")) return rc;
    json doc;
    if (!loadEntries(_logger, doc)) return 3;
    doc["entries"] = json::array();
    return storeEntries(_logger, doc) ? 0 : 3;
}

int RKLMRALog::performRepairLog(RKLMRA* reader) {
    vrksim::record("rkl.performRepairLog", reader ? "reader" : "null");
    if (int rc = faultRc("rkl.performRepairLog")) return rc;
    json doc;
    if (!loadEntries(_logger, doc)) return 3;
    for (auto& entry : doc["entries"]) {
        int severity = 0;
        if (intMember(entry, "severity", severity) && severity >= kSeverityCaution) markRepaired(entry);
    }
    return storeEntries(_logger, doc) ? 0 : 3;
}

int RKLMRALog::performRepairEntry(int entryNumber) {
    vrksim::record("rkl.performRepairEntry", std::to_string(entryNumber));
    if (int rc = faultRc("rkl.performRepairEntry")) return rc;
    json doc;
    if (!loadEntries(_logger, doc)) return 3;
    for (auto& entry : doc["entries"]) {
        int number = 0;
        if (recordNumber(entry, number) && number == entryNumber) {
            markRepaired(entry);
            return storeEntries(_logger, doc) ? 0 : 3;
        }
    }
    return 2;  // no such entry
}
