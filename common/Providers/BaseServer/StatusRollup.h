// The roll-up of the statuses the other plug-ins post to the base server
// ("PostStatus", one per posting collection class) into the computer
// system's status properties.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VRK {

// Last status posted per class name, in byte-wise key order.
using PostedStatuses = std::map<std::string, uint16_t>;

struct RolledUpStatus {
    // Element 0 the rolled-up status (2, 3 or 6), then each posted status in
    // key order.
    std::vector<uint16_t> operationalStatus;
    // Element 0 "VRK_ComputerSystem", then each posting class.
    std::vector<std::string> classNames;
    std::vector<std::string> descriptions;
    uint16_t healthState;  // 0 while nothing was posted
    std::string status;    // "OK", "Degraded" or "Error"
};

// Worst of the posted statuses, starting from OK; a non-recoverable error
// reads as Error and Stopped as Degraded.
uint16_t rollUp(const PostedStatuses& statuses);

RolledUpStatus rollUpStatus(const PostedStatuses& statuses);

// "(class, status) " for every entry, in key order.
std::string postedStatusText(const PostedStatuses& statuses);

}  // namespace VRK
