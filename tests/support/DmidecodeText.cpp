/*
 * Turns dmidecode's printed text into records in a single pass over its lines. A handle line opens
 * a record, and the lines indented below it fill the record opened last, with a list line going to
 * the key read most recently. The other functions trim text and pick records by type.
 */
#include "DmidecodeText.h"

#include <cstdio>
#include <sstream>

namespace vrktest {

std::string stripped(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    // For a string of nothing but blanks, substr would throw on npos.
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<DmidecodeRecord> parseDmidecode(const std::string& out) {
    std::vector<DmidecodeRecord> records;
    std::istringstream in(out);
    std::string line, lastKey;
    while (std::getline(in, line)) {
        unsigned handle, type;
        // Both numbers must be read for the line to count: "Handle 0x0012, DMI type 17" gives
        // handle 18 and type 17.
        if (std::sscanf(line.c_str(), "Handle 0x%x, DMI type %u", &handle, &type) == 2) {
            records.emplace_back();
            records.back().handle = handle;
            records.back().type = type;
            continue;
        }
        // Skips what precedes the first record, blank lines and the unindented title below a
        // handle line.
        if (records.empty() || line.empty() || line[0] != '\t') continue;
        if (line.size() > 1 && line[1] == '\t') {
            records.back().lists[lastKey].push_back(stripped(line));
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        lastKey = line.substr(1, colon - 1);
        // In "\tSize: 16 GB" the colon is at 5, so the key is "Size" and the value starts at 7. A
        // line ending in its colon gets an empty value.
        records.back().values[lastKey] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    }
    return records;
}

std::vector<const DmidecodeRecord*> dmidecodeRecordsOfType(const std::vector<DmidecodeRecord>& records,
                                                           unsigned type) {
    std::vector<const DmidecodeRecord*> out;
    // The pointers refer into `records`, so they hold only while that vector lives unchanged.
    for (const auto& r : records)
        if (r.type == type) out.push_back(&r);
    return out;
}

}  // namespace vrktest
