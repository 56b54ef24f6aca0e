// The traps the management-processor stand-in received, decoded, for tests
// and for the host's command line.  Not part of the real interface library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace smif {

struct RecordedBinding {
    uint32_t type = 0;
    std::vector<uint32_t> oid;
    uint32_t valueLength = 0;
    std::vector<unsigned char> value;  // valueLength bytes as packed
};

struct RecordedTrap {
    uint32_t genericTrap = 0;
    uint32_t specificTrap = 0;
    std::vector<uint32_t> enterprise;
    uint32_t recordCount = 0;
    std::vector<RecordedBinding> bindings;
    std::vector<unsigned char> request;  // the whole request as sent
    bool wellFormed = false;             // 1588 bytes, records within the data area
    uint32_t errorCode = 0;              // what the management processor answered
};

// The latest traps (at most 16384, and no more than vrksim::callLimit(): none
// in cimhost, which reads them through the listener), oldest first.
std::vector<RecordedTrap> recordedTraps();
void clearRecordedTraps();
// Called for each trap as it arrives (outside the stand-in's lock); an empty
// function removes the listener.
void setTrapListener(std::function<void(const RecordedTrap&)> listener);
// Dotted OID text ("1.3.6.1.4.1.32473").
std::string oidText(const std::vector<uint32_t>& oid);

}  // namespace smif
