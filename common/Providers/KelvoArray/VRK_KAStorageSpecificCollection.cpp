#include "VRK_KAStorageSpecificCollection.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "OperationalStatus.h"
#include "VRK_KAArraySystem.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageSpecificCollection";
const char title[] = "Storage Array Consolidated Status";
}  // namespace

VRK_KAStorageSpecificCollection::VRK_KAStorageSpecificCollection(Logger& logger, const std::string& nameSpace)
    : Instance(logger, nameSpace, className) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageSpecificCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(className) + "-1");
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageSpecificCollection::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    int status = 0;
    const char* text = "Strorage Array status is Unknown";
    switch (_consolidatedStatus) {
        case 2:
            status = 2;
            text = "Storage Arrays are operating properly";
            break;
        case 3:
            status = 3;
            text =
                "One or more of the Array Controllers are not OK but not failed, one or more of the Storage Enclosures are not OK but not failed, one or more of the physical drives are not OK or one or more of the logical drives are not OK but not failed";
            break;
        case 6:
            status = 6;
            text =
                "One or more of the Array Controllers have failed, one or more of the Storage Enclosures have failed, one or more of the logical drives have failed";
            break;
        default:
            break;
    }
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("Caption", title);
    instance.addProperty("Description", title);
    instance.addProperty("ElementName", title);
    instance.addProperty("GroupOperationalStatus", uint16Array(broker, {status}));
    instance.addProperty("GroupStatusDescriptions", stringArray(broker, {text}));
    return instance;
}

void VRK_KAStorageSpecificCollection::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&,
                                                    const std::vector<VRK_KAArraySystem*>& arraySystems) {
    Instance::manageDynamic(indicationsEnabled);
    operationalStatus worst = OPSTATUS_OK;
    for (const VRK_KAArraySystem* system : arraySystems) {
        const int s = system->getOperationalStatus();
        const int mapped = s == 2 || s == 3 || s == 6 ? s : 6;
        worst = updateWorst(worst, static_cast<operationalStatus>(mapped));
    }
    if (static_cast<int>(worst) == _consolidatedStatus) return;
    if (_firstChange) {
        _logger.info("Controller Operational Status bad, %d", static_cast<int>(worst));
        if (indicationsEnabled)
            _logger.info("Send Controller Operational Status bad, %d", static_cast<int>(worst));
        _firstChange = false;
    } else {
        _logger.info("Controller Operational Status change, Old: %d New: %d", _consolidatedStatus,
                     static_cast<int>(worst));
        if (indicationsEnabled)
            _logger.info("Send Controller Operational Status change, Old: %d New: %d", _consolidatedStatus,
                         static_cast<int>(worst));
    }
    _consolidatedStatus = worst;
}

}  // namespace VRK
