#include "VRK_FCHBAComputerSystem.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "OperationalStatus.h"
#include "VRK_FCHBAFCPort.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAComputerSystem";
const char caption[] = "Fibre Channel System";
}  // namespace

VRK_FCHBAComputerSystem::VRK_FCHBAComputerSystem(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _name = VRKUtil::getSystemUUID(_logger);
}

VRK_FCHBAComputerSystem::~VRK_FCHBAComputerSystem() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FCHBAComputerSystem::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FCHBAComputerSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("Name", _name);
    path.addKey("CreationClassName", className);
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAComputerSystem::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    operationalStatus status = _ports.empty() ? OPSTATUS_UNKNOWN : OPSTATUS_OK;
    for (VRK_FCHBAFCPort* port : _ports) {
        std::string text;
        status = updateWorst(status, static_cast<operationalStatus>(port->getOperationalStatus(text)));
    }
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", _name);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("NameFormat", "Other");
    addEnabledStates(instance);
    instance.addProperty("Dedicated", uint16Array(broker, {0}));
    instance.addProperty("OtherIdentifyingInfo", stringArray(broker, {_name}));
    instance.addProperty("IdentifyingDescriptions", stringArray(broker, {"QZX:GUID"}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {static_cast<int>(status)}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {opstatusToString(status)}));
    return instance;
}

}  // namespace VRK
