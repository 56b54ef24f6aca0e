#include "VRK_SASStorageEnclosureProcessor.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"
#include "VRKUtil.h"

namespace VRK {

VRK_SASStorageEnclosureProcessor::VRK_SASStorageEnclosureProcessor(Logger& logger,
                                                                   const std::string& nameSpace, SasHba* hba,
                                                                   SasBox* box)
    : SASBoxView(logger, nameSpace, "VRK_SASStorageEnclosureProcessor", hba, box) {}

CmpiCpp::CmpiObjectPath VRK_SASStorageEnclosureProcessor::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", tag());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageEnclosureProcessor::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasBox* b = box();
    if (b) {
        instance.addProperty("ElementName", fieldText(b->szName));
        instance.addProperty("OperationalStatus", uint16Array(broker, boxOperationalStatus(*b)));
    }
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Name", tag());
    instance.addProperty("NameFormat", "other");
    instance.addProperty("Dedicated", uint16Array(broker, {2}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("OtherDedicatedDescriptions", stringArray(broker, {"SDE"}));
    if (b)
        instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {fieldText(b->szVendorId) + ":" +
                                                                          fieldText(b->szSerialNumber)}));
    return instance;
}

}  // namespace VRK
