/*
 * Builds the CIM instance of the host's operating system from a data object held since
 * construction. getPath() makes the four keys, and getInstance() starts from that path and adds
 * the properties, calling the data getters again on each request. A getter that returns 0 has read
 * its value; on another result getInstance() leaves the property out, while getPath() adds its
 * Name key either way.
 */
#include "VRK_OperatingSystem.h"

#include <ctime>

#include "CimArrays.h"
#include "CimOSType.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_OperatingSystem");
}  // namespace

VRK_OperatingSystem::VRK_OperatingSystem(Logger& logger, const std::string& nameSpace,
                                         const ComputerSystemMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _data(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_OperatingSystem::~VRK_OperatingSystem() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_OperatingSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // Preset because the result of the read is not checked: Name is a key and is added to the path
    // in both cases.
    std::string name("undefined");
    _data.getHostOSName(name);
    path.addKey("CreationClassName", className);
    path.addKey("CSCreationClassName", ComputerSystemClassName);
    path.addKey("CSName", VRKUtil::getHostName());
    path.addKey("Name", name);
    return path;
}

CmpiCpp::CmpiInstance VRK_OperatingSystem::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("CSName", VRKUtil::getHostName());
    instance.addProperty("CreationClassName", className);
    std::string name;
    if (_data.getHostOSName(name) == 0) {
        instance.addProperty("Name", name);
        instance.addProperty("ElementName", name);
    }
    instance.addProperty("CSCreationClassName", ComputerSystemClassName);
    instance.addProperty("OSType", cimOSType(_data));
    // The state and health values from here to StatusDescriptions are constants; no data getter
    // feeds them.
    instance.addProperty("EnabledState", static_cast<unsigned short>(2));
    instance.addProperty("RequestedState", static_cast<unsigned short>(0));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("PrimaryStatus", static_cast<unsigned short>(1));
    instance.addProperty("OperationalStatus", uint16Array(localBroker(), {2}));
    instance.addProperty("StatusDescriptions",
                         stringArray(localBroker(), {"Operating System is operating properly"}));
    // One buffer serves the four text reads below. Each read is used only when its own getter
    // returned 0, so an earlier text is not added under the wrong property.
    std::string text;
    if (_data.getHostOSDescription(text) == 0) instance.addProperty("Description", text);
    if (_data.getHostOSVersion(text) == 0) instance.addProperty("Version", text);
    if (_data.getHostOSCaption(text) == 0) instance.addProperty("Caption", text);
    long bootTime = 0;
    if (_data.getLastBootUpTime(bootTime) == 0)
        instance.addProperty("LastBootUpTime",
                             CmpiCpp::makeCmpiDateTime(localBroker(), static_cast<time_t>(bootTime)));
    if (_data.getOtherTypeDescription(text) == 0) instance.addProperty("OtherTypeDescription", text);
    // Taken from the clock at each call, so two reads of the same instance can differ here.
    instance.addProperty("LocalDateTime", CmpiCpp::makeCurrentDateTime(localBroker()));
    return instance;
}

CmpiCpp::CmpiName VRK_OperatingSystem::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
