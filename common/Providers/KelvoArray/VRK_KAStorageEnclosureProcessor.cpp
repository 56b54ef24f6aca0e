#include "VRK_KAStorageEnclosureProcessor.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {

VRK_KAStorageEnclosureProcessor::VRK_KAStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                                 int controllerNumber,
                                                                 KelvoArrayEnclosure* enclosure,
                                                                 KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, kelvoarray::StorageEnclosureProcessorClass, controllerNumber,
                        enclosure, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageEnclosureProcessor::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("Name", enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageEnclosureProcessor::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::vector<KelvoArrayPhysicalPath> paths = e.getPaths();
    int overall = 0;
    unsigned short health = 0;
    switch (e.getOverallStatus()) {
        case KA_ENCLOSURE_STATUS_DEGRADED:
            overall = 3;
            health = 10;
            break;
        case KA_ENCLOSURE_STATUS_ERROR:
            overall = 6;
            health = 20;
            break;
        case KA_ENCLOSURE_STATUS_OK:
            overall = 2;
            health = 5;
            break;
        default:
            break;
    }
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Name", enclosureKey());
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("ElementName", pathsToUserStr(paths, -1));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"Other Vendor Specific Name"}));
    instance.addProperty("OtherIdentifyingInfo",
                         stringArray(broker, {pathsToPortStr(paths) + ":" +
                                              std::to_string(static_cast<unsigned int>(e.getBoxNumber()))}));
    instance.addProperty("HealthState", health);
    instance.addProperty(
        "OperationalStatus",
        uint16Array(broker, {overall, e.getFanStatus(), e.getPowerSupplyStatus(), e.getTempSensorStatus()}));
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array(broker, {2}));
    instance.addProperty("OtherDedicatedDescriptions", stringArray(broker, {"SDE"}));
    return instance;
}

}  // namespace VRK
