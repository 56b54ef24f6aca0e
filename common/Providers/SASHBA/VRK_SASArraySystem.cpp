#include "VRK_SASArraySystem.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASArraySystem::VRK_SASArraySystem(Logger& logger, const std::string& nameSpace, SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASArraySystem", hba),
      _model(hbaModelName(*hba)),
      _slot(hbaSlotText(*hba)),
      _serial(fieldText(hba->szSerialNumber)) {}

CmpiCpp::CmpiObjectPath VRK_SASArraySystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASArraySystem::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("ElementName", _model + " " + _slot);
    instance.addProperty("OperationalStatus",
                         uint16Array(broker, {conditionOperationalStatus(_hba->bCondition)}));
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Name", systemName());
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("Dedicated", uint16Array(broker, {3, 15}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {_serial}));
    return instance;
}

}  // namespace VRK
