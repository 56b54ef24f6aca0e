/*
 * Presents one processor package as a managed instance and holds the mark that its status event
 * was sent. Path and instance are built on each call from the record copied at construction.
 * Properties whose getter fails are partly left out and partly reported as 0, so the treatment has
 * to be looked at one by one. The mark lives in the object, so it lasts only as long as the object
 * does.
 */
#include "VRK_Processor.h"

#include "CPUStatus.h"
#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_Processor");

// The single source of the DeviceID text for the path, the instance and mayHavePath; a change of
// form here reaches all three together. Number 2 gives "Proc 2". The getter's result is not
// checked, so callers that must not show an unread number test it themselves.
std::string deviceId(const CPUMRADataObject& record) {
    unsigned int number = 0;
    record.getProcNumber(number);
    return "Proc " + std::to_string(number);
}
}  // namespace

VRK_Processor::VRK_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record)
    : _record(record), _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    // Starts as false, so that the first worker run can still send the event for this processor.
    _statusEventSent = false;
}

VRK_Processor::~VRK_Processor() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_Processor::getClassName() { return CmpiCpp::CmpiName(className); }

bool VRK_Processor::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    // True means only that the path cannot be ruled out here. A path that names a different class
    // is therefore let through instead of being judged by its keys.
    if (!(path.getClassName() == CmpiCpp::CmpiName(className))) return true;
    try {
        // This quick test needs no path of its own: a path with "Proc 2" is ruled out for
        // processor 1 by one text comparison. The system keys are not looked at.
        return path.getKey("DeviceID").str() == deviceId(_record);
    } catch (const CmpiCpp::CmpiStatus&) {
        return false;  // no such key
    }
}

CmpiCpp::CmpiObjectPath VRK_Processor::getPath() {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className, host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", className);
    path.addKey("DeviceID", deviceId(_record));
    return path;
}

CmpiCpp::CmpiInstance VRK_Processor::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // The name is made from the location and not from the processor number, which is in DeviceID.
    const std::string name = "Processor in " + cpu::locationText(_record);
    instance.addProperty("Caption", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("Name", name);
    std::string text;
    _record.getCpuDescription(text);
    instance.addProperty("Description", text);
    cpu::addStatusProperties(instance, _record);
    // Fixed values; what the record tells about the processor's state is in CPUStatus and in the
    // status properties added above.
    instance.addProperty("EnabledState", static_cast<unsigned short>(2));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("CreationClassName", className);
    unsigned int value = 0;
    if (_record.getProcNumber(value) == 0) instance.addProperty("DeviceID", deviceId(_record));
    if (_record.getCpuStatus(value) == 0)
        instance.addProperty("CPUStatus", static_cast<unsigned short>(value));
    // The variable still holds the CPU status from the getter above. Clearing it keeps that status
    // from being reported as the family when getFamily sets nothing.
    value = 0;
    _record.getFamily(value);
    instance.addProperty("Family", static_cast<unsigned short>(value));
    // The three clock speeds are always present, with 0 for one that cannot be read. The data and
    // address widths are left out in that case.
    if (_record.getMaxClockSpeed(value) != 0) value = 0;
    instance.addProperty("MaxClockSpeed", value);
    if (_record.getCurrentClockSpeed(value) != 0) value = 0;
    instance.addProperty("CurrentClockSpeed", value);
    if (_record.getDataWidth(value) == 0)
        instance.addProperty("DataWidth", static_cast<unsigned short>(value));
    if (_record.getAddressWidth(value) == 0)
        instance.addProperty("AddressWidth", static_cast<unsigned short>(value));
    if (_record.getExternalClock(value) != 0) value = 0;
    instance.addProperty("ExternalBusClockSpeed", value);
    bool capable = false;
    // A failed read leaves the property out, so it is not derived from the starting value false.
    if (_record.get64BitCapable(capable) == 0)
        instance.addProperty("Characteristics", cpu::characteristics(capable));
    if (_record.getCoreEnabled(value) == 0)
        instance.addProperty("NumberOfEnabledCores", static_cast<unsigned short>(value));
    // The string still holds the description read earlier, so Role and Stepping are added only
    // when their own getter succeeds.
    if (_record.getRole(text) == 0) instance.addProperty("Role", text);
    if (_record.getStepping(text) == 0) instance.addProperty("Stepping", text);
    // The same text as DeviceID, and left out under the same condition.
    if (_record.getProcNumber(value) == 0) instance.addProperty("UniqueID", deviceId(_record));
    return instance;
}

}  // namespace VRK
