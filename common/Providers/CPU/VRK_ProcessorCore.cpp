/*
 * Builds the CIM instance of one core from its processor's data record and a core number. The text
 * from _instanceId serves as the key in getPath, as the InstanceID property in getInstance and as
 * the value compared in mayHavePath, so a change to its format affects all three. Record getters
 * return zero on success, and several properties are left out when their getter fails.
 */
#include "VRK_ProcessorCore.h"

#include "CPUStatus.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorCore");
}  // namespace

VRK_ProcessorCore::VRK_ProcessorCore(Logger& logger, const std::string& nameSpace,
                                     const CPUMRADataObject& record, int core)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _core(core) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorCore::~VRK_ProcessorCore() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorCore::getClassName() { return CmpiCpp::CmpiName(className); }

std::string VRK_ProcessorCore::_instanceId() const {
    unsigned int processor = 0;
    _record.getProcNumber(processor);
    return "QZX:" + className + " Proc:" + std::to_string(processor) + " Core:" + std::to_string(_core);
}

CmpiCpp::CmpiObjectPath VRK_ProcessorCore::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", _instanceId());
    return path;
}

// True does not prove a match: a path of another class also gets true, and this check rules out
// just the paths of its own class whose key differs or is missing.
bool VRK_ProcessorCore::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    if (!(path.getClassName() == CmpiCpp::CmpiName(className))) return true;
    try {
        return path.getKey("InstanceID").str() == _instanceId();
    } catch (const CmpiCpp::CmpiStatus&) {
        return false;  // no such key
    }
}

CmpiCpp::CmpiInstance VRK_ProcessorCore::getInstance() {
    CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), path);
    unsigned int processor = 0;
    // Without a processor number the instance gets no names and no InstanceID property, and the
    // description has no suffix. With processor 1 and core 2 the name is "Processor:1 Core:2".
    const bool numbered = _record.getProcNumber(processor) == 0;
    const std::string name = "Processor:" + std::to_string(processor) + " Core:" + std::to_string(_core);
    if (numbered) {
        instance.addProperty("Caption", name);
        instance.addProperty("ElementName", name);
        instance.addProperty("Name", name);
    }
    std::string description;
    _record.getCpuDescription(description);
    if (numbered) description += " (" + name + ")";
    instance.addProperty("Description", description);
    cpu::addStatusProperties(instance, _record);
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    if (numbered) instance.addProperty("InstanceID", path.getKey("InstanceID"));
    // Any nonzero result for this core number reads as 3, and both enabled-state properties get
    // the same value.
    const unsigned short enabled = _record.getCoreStatus(static_cast<unsigned int>(_core)) == 0 ? 2 : 3;
    instance.addProperty("EnabledState", enabled);
    instance.addProperty("CoreEnabledState", enabled);
    bool capable = false;
    if (_record.get64BitCapable(capable) == 0)
        instance.addProperty("Characteristics", cpu::characteristics(capable));
    bool bootstrap = false;
    // The flag comes from the processor's record, not from the core, so core 2 of a bootstrap
    // processor reports true as well.
    if (_record.getBootstrap(bootstrap) == 0) instance.addProperty("Bootstrap", bootstrap);
    return instance;
}

}  // namespace VRK
