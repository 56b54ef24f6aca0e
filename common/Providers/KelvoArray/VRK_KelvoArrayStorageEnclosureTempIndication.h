// Sends a change of a drive enclosure's temperature status as a
// VRK_KelvoArrayStorageEnclosureTempIndication: OK (7, trap 8011), warning
// (8, trap 8010), critical (9, trap 8009).
#pragma once

#include <string>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayStorageEnclosureTempIndication : public kelvoarray::AlertSender {
public:
    VRK_KelvoArrayStorageEnclosureTempIndication(Logger& logger, const std::string& nameSpace);

    void sendIndication(int eventId, const std::string& location, const std::string& serialNumber,
                        const std::string& model, int controllerNumber, int boxNumber,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    static kelvoarray::Trap trapFor(int eventId, int controllerNumber, int boxNumber);
};

}  // namespace VRK
