// Sends a change of a logical volume's status as a
// VRK_KelvoArrayStorageVolumeIndication: events 1 to 13, each with trap 3034.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayStorageVolumeIndication : public kelvoarray::AlertSender {
public:
    VRK_KelvoArrayStorageVolumeIndication(Logger& logger, const std::string& nameSpace);

    // `volumeNumber` is 0-based; `volumeStatus` the logical-drive status
    // code behind events 2 and 3; the two status lists are CIM
    // OperationalStatus values (each may be empty).
    void sendIndication(int eventId, const std::string& location, int controllerNumber, int volumeNumber,
                        int volumeStatus, const std::vector<uint32_t>& previousStatus,
                        const std::vector<uint32_t>& currentStatus, const std::string& failureDescription,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    static kelvoarray::Trap trapFor(int eventId, const std::string& location, int controllerNumber,
                                    int volumeNumber, int volumeStatus);
};

}  // namespace VRK
