/*
 * Reports what a processor offers: its core and thread counts and its virtualization setting. Path
 * and instance are built on each call from the held record, and the same helper supplies the
 * InstanceID for both. Figures that cannot be read are left out of the instance.
 */
#include "VRK_ProcessorCapabilities.h"

#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorCapabilities");
const std::string elementName("Processor Capabilities");
}  // namespace

VRK_ProcessorCapabilities::VRK_ProcessorCapabilities(Logger& logger, const std::string& nameSpace,
                                                     const CPUMRADataObject& record)
    : _nameSpace(nameSpace), _logger(logger), _record(record) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorCapabilities::~VRK_ProcessorCapabilities() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorCapabilities::getClassName() { return CmpiCpp::CmpiName(className); }

// Processor 2 gives "QZX:VRK_ProcessorCapabilities:2". The number is the only part that differs
// between processors, so the key is unique only as long as the numbers are.
std::string VRK_ProcessorCapabilities::_instanceId() const {
    unsigned int number = 0;
    _record.getProcNumber(number);
    return "QZX:" + className + ":" + std::to_string(number);
}

CmpiCpp::CmpiObjectPath VRK_ProcessorCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", _instanceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_ProcessorCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("Caption", elementName);
    instance.addProperty("Description", elementName);
    instance.addProperty("ElementName", elementName);
    unsigned int value = 0;
    // Tests that the number can be read before InstanceID is shown as a property; the path carries
    // the key either way.
    if (_record.getProcNumber(value) == 0) instance.addProperty("InstanceID", _instanceId());
    // Both counts are narrowed to 16 bits for their properties, so they must stay within 65535.
    if (_record.getCoreCount(value) == 0)
        instance.addProperty("NumberOfProcessorCores", static_cast<unsigned short>(value));
    if (_record.getThreadCount(value) == 0)
        instance.addProperty("NumberOfHardwareThreads", static_cast<unsigned short>(value));
    instance.addProperty("ElementNameEditSupported", false);
    bool enabled = false;
    // With an unread setting the property is missing, so a false in the instance is a real reading
    // and not the starting value.
    if (_record.getVTStatus(enabled) == 0) instance.addProperty("VirtualizationTechnologyStatus", enabled);
    return instance;
}

}  // namespace VRK
