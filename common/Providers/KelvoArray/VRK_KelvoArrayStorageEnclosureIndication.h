// Sends a change of a drive enclosure's power subsystem (1 to 3, trap 8031)
// or fans (4 to 6, trap 8029) as a VRK_KelvoArrayStorageEnclosureIndication.
#pragma once

#include <string>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayStorageEnclosureIndication : public kelvoarray::AlertSender {
public:
    VRK_KelvoArrayStorageEnclosureIndication(Logger& logger, const std::string& nameSpace);

    // `boxNumber` as the data layer reports it; the trap indexes box + 1.
    void sendIndication(int eventId, const std::string& location, const std::string& controllerLocation,
                        const std::string& serialNumber, const std::string& model,
                        const std::string& manufacturer, int controllerNumber, int boxNumber,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    static kelvoarray::Trap trapFor(int eventId, const std::string& location,
                                    const std::string& controllerLocation, const std::string& serialNumber,
                                    const std::string& model, const std::string& manufacturer,
                                    int controllerNumber, int boxNumber);
};

// The element fields both enclosure senders set, each when its text is not
// empty: HWLogicalLocation, HWSerialNumber ("Kelvo Array Enclosure:" and the
// serial number) and DeviceModel.
void setEnclosureFields(QZAlertIndication& indication, const std::string& location,
                        const std::string& serialNumber, const std::string& model);
// E.8.2.1.1.<column>.<controller>.<box + 1>
std::vector<uint32_t> enclosureColumn(uint32_t column, int controllerNumber, int boxNumber);

}  // namespace VRK
