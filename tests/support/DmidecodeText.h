// Reads the text that `dmidecode` prints for a table: one record per
// "Handle 0x...., DMI type N" line with its "Key: value" lines and its
// lists ("Key:" followed by lines indented twice).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vrktest {

struct DmidecodeRecord {
    unsigned handle = 0;
    unsigned type = 0;
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> lists;
};

std::vector<DmidecodeRecord> parseDmidecode(const std::string& out);

// The records of one type, in table order.
std::vector<const DmidecodeRecord*> dmidecodeRecordsOfType(const std::vector<DmidecodeRecord>& records,
                                                           unsigned type);

// `s` without leading and trailing blanks and tabs.
std::string stripped(const std::string& s);

}  // namespace vrktest
