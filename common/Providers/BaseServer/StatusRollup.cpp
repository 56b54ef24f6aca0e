/*
 * Condenses the posted statuses into one overall value and builds the lists published with it.
 * rollUpStatus puts the result of rollUp at index 0 and then appends the map's entries, so one
 * index means the same class in all three vectors. Nothing is locked here, so a caller that shares
 * the map must hold its lock.
 */
#include "StatusRollup.h"

#include "FrameworkNames.h"
#include "OperationalStatus.h"
#include "VRKUtil.h"

namespace VRK {

uint16_t rollUp(const PostedStatuses& statuses) {
    operationalStatus worst = OPSTATUS_OK;
    for (const auto& entry : statuses) worst = updateWorst(worst, opstatusFromUint16(entry.second));
    // Folded after the loop, so the comparison works on the statuses as posted.
    if (worst == OPSTATUS_NON_RECOVERABLE_ERROR) worst = OPSTATUS_ERROR;
    if (worst == OPSTATUS_STOPPED) worst = OPSTATUS_DEGRADED;
    return static_cast<uint16_t>(worst);
}

RolledUpStatus rollUpStatus(const PostedStatuses& statuses) {
    RolledUpStatus result;
    const uint16_t overall = rollUp(statuses);
    result.operationalStatus.push_back(overall);
    result.classNames.push_back(ComputerSystemClassName);
    for (const auto& entry : statuses) {
        result.operationalStatus.push_back(entry.second);
        result.classNames.push_back(entry.first);
    }
    for (uint16_t value : result.operationalStatus)
        result.descriptions.push_back(opstatusToString(opstatusFromUint16(value)));
    if (overall != OPSTATUS_OK)
        result.descriptions[0] =
            "One or more of the subsystems that make up this computer system have an Operational status value of " +
            result.descriptions[0];
    const bool posted = !statuses.empty();
    // With nothing posted the overall value is still OK, yet health is 0; the status text stays
    // "OK".
    result.healthState = posted ? VRKUtil::opstatusToHealthState(static_cast<operationalStatus>(overall)) : 0;
    if (!posted || overall == OPSTATUS_OK)
        result.status = "OK";
    else if (overall == OPSTATUS_ERROR)
        result.status = "Error";
    else
        result.status = "Degraded";
    return result;
}

std::string postedStatusText(const PostedStatuses& statuses) {
    std::string text;
    for (const auto& entry : statuses) text += "(" + entry.first + ", " + std::to_string(entry.second) + ") ";
    return text;
}

}  // namespace VRK
