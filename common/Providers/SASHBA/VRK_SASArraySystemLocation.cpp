#include "VRK_SASArraySystemLocation.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASArraySystemLocation::VRK_SASArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                                       SasHba* hba)
    : SASHbaView(logger, nameSpace, "VRK_SASArraySystemLocation", hba),
      _model(hbaModelName(*hba)),
      _slot(hbaSlotText(*hba)) {}

std::string VRK_SASArraySystemLocation::_name() const {
    const std::string name = "PCISLOT-" + std::to_string(_hba->bSlotNumber);
    if (!earlierAdapterHas(_adapters, *_hba, [](const SasHba& a) { return a.bSlotNumber; })) return name;
    return name + "-" + std::to_string(_hba->uHbaIndex);
}

CmpiCpp::CmpiObjectPath VRK_SASArraySystemLocation::getPath() {
    const std::string slot = std::to_string(_hba->bSlotNumber);
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", _name());
    path.addKey("PhysicalPosition", slot);
    return path;
}

CmpiCpp::CmpiInstance VRK_SASArraySystemLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string slot = std::to_string(_hba->bSlotNumber);
    const std::string display = _model + " " + _slot;
    instance.addProperty("Caption", display);
    instance.addProperty("ElementName", display);
    instance.addProperty("Description", display);
    instance.addProperty("Name", _name());
    instance.addProperty("PhysicalPosition", slot);
    instance.addProperty("ElementLocationTag", slot);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(23));
    instance.addProperty("LocationInformation", stringArray(broker, {slot}));
    instance.addProperty("LocationInfoDesc", uint16Array(broker, {3}));
    return instance;
}

}  // namespace VRK
