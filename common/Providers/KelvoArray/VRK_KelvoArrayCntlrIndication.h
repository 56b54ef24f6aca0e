// Sends a change of an array controller's overall status as a
// VRK_KelvoArrayCntlrIndication: back to OK (1) or into error (2), each with
// trap 3015.
#pragma once

#include <cstdint>
#include <string>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayCntlrIndication : public kelvoarray::AlertSender {
public:
    VRK_KelvoArrayCntlrIndication(Logger& logger, const std::string& nameSpace);

    // `slotNumber`: -1 without a location, 0 off a PCI slot, else the slot.
    void sendIndication(int eventId, int controllerNumber, int slotNumber, const std::string& firmwareVersion,
                        const std::string& location, const std::string& manufacturer,
                        const std::string& serialNumber, const std::string& model,
                        const std::string& failureDescription, uint32_t cacheSizeBytes,
                        const std::string& cacheSerialNumber, const std::string& elementPath,
                        const CmpiCpp::CmpiContext& context);

    static kelvoarray::Trap trapFor(int eventId, int controllerNumber, int slotNumber);
};

}  // namespace VRK
