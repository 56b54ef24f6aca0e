#include "VRK_SASArrayController.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASArrayController::VRK_SASArrayController(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASArrayController", hba) {}

CmpiCpp::CmpiObjectPath VRK_SASArrayController::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASArrayController::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string serial = systemName();
    instance.addProperty("ElementName", displayName());
    instance.addProperty("OperationalStatus",
                         uint16Array(broker, {controllerOperationalStatus(_hba->bStatus)}));
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Name", serial);
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("Dedicated", uint16Array(broker, {0}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {serial}));
    return instance;
}

}  // namespace VRK
