/*
 * Builds the path and instance of a device hosted by an adapter, with the member class supplying
 * its key name and extra properties. getInstance() reaches getPath() through newInstance(), then
 * repeats the four key values as properties. Both take their values from the same sources, and a
 * change to one has to be made in the other.
 */
#include "SASHostedDevice.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

SASHostedDevice::SASHostedDevice(Logger& logger, const std::string& nameSpace, const std::string& className,
                                 SasHba* hba, const char* deviceKey, bool publishesStatus)
    : SASHbaView(logger, nameSpace, className, hba),
      _deviceKey(deviceKey),
      _publishesStatus(publishesStatus) {}

CmpiCpp::CmpiObjectPath SASHostedDevice::getPath() {
    const std::string serial = systemName();
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    // The device key and "SystemName" carry the same text, including any index suffix that sets
    // apart adapters with equal serials.
    path.addKey(_deviceKey, serial);
    path.addKey("SystemCreationClassName", sasArraySystemClassName());
    path.addKey("SystemName", serial);
    return path;
}

CmpiCpp::CmpiInstance SASHostedDevice::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const std::string serial = systemName();
    instance.addProperty("ElementName", displayName());
    if (_publishesStatus)
        instance.addProperty("OperationalStatus",
                             uint16Array(localBroker(), {controllerOperationalStatus(_hba->bStatus)}));
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty(_deviceKey, serial);
    instance.addProperty("SystemCreationClassName", sasArraySystemClassName());
    instance.addProperty("SystemName", serial);
    addOwnProperties(instance);
    return instance;
}

}  // namespace VRK
