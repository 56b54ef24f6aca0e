// What the memory classes share: the status pair of an instance (with its
// unknown default), the " on Processor N" suffix of display texts, and the
// location tuple a record gives (BMC_physloc_NULL when it has none).
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Logger.h"
#include "vorbmc.h"

namespace VRK {
namespace memory {

// Adds OperationalStatus and StatusDescriptions: the two lists when both
// getters answered 0 (with an error line naming `source` when their lengths
// differ), else [0] and ["Memory module status: Unknown"].
void addStatusBlock(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker, int statusResult,
                    const std::vector<unsigned short>& status, int textResult,
                    const std::vector<std::string>& texts, const Logger& logger, const char* source);

// The status pair of a record through its two getters.
template <class Record>
void addStatusBlock(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker, const Record& record,
                    int (Record::*statusGetter)(std::vector<unsigned short>&) const,
                    int (Record::*textGetter)(std::vector<std::string>&) const, const Logger& logger,
                    const char* source) {
    std::vector<unsigned short> status;
    std::vector<std::string> texts;
    const int statusResult = (record.*statusGetter)(status);
    const int textResult = statusResult == 0 ? (record.*textGetter)(texts) : 1;
    addStatusBlock(instance, broker, statusResult, status, textResult, texts, logger, source);
}

// " on Processor N" when the record names a processor other than 0.
template <class Record>
std::string processorSuffix(const Record& record) {
    unsigned char processor = 0;
    if (record.getProcNumber(processor) == 0 && processor != 0)
        return " on Processor " + std::to_string(processor);
    return "";
}

// A location getter's tuple, or BMC_physloc_NULL when the getter answers 1.
template <class Record>
physloc_t locationOf(const Record& record, int (Record::*getter)(physloc_t&) const) {
    physloc_t location = BMC_physloc_NULL;
    if ((record.*getter)(location) != 0) location = BMC_physloc_NULL;
    return location;
}

}  // namespace memory
}  // namespace VRK
