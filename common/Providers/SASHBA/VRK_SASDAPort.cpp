#include "VRK_SASDAPort.h"

namespace VRK {

VRK_SASDAPort::VRK_SASDAPort(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHostedDevice(logger, nameSpace, "VRK_SASDAPort", hba, "DeviceID", true) {}

void VRK_SASDAPort::addOwnProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("UsageRestriction", static_cast<unsigned short>(2));
    instance.addProperty("PortType", static_cast<unsigned short>(82));
}

}  // namespace VRK
