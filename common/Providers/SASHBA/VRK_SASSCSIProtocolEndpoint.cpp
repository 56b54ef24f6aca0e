/*
 * Reports an HBA's SCSI protocol endpoint, with the shared properties left to SASHostedDevice and
 * the fixed protocol and connection values added by addOwnProperties.
 */
#include "VRK_SASSCSIProtocolEndpoint.h"

namespace VRK {

// The device key is "Name" here, where the two controller classes use "DeviceID".
VRK_SASSCSIProtocolEndpoint::VRK_SASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                         SasHba* hba)
    : SASHostedDevice(logger, nameSpace, "VRK_SASSCSIProtocolEndpoint", hba, "Name", false) {}

void VRK_SASSCSIProtocolEndpoint::addOwnProperties(CmpiCpp::CmpiInstance& instance) {
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(0));
    instance.addProperty("ConnectionType", static_cast<unsigned short>(1));
    instance.addProperty("OtherConnectionType", "PCI");
    instance.addProperty("Role", static_cast<unsigned short>(4));
}

}  // namespace VRK
