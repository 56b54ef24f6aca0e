/*
 * Presents one hardware thread as a managed instance, named by processor, core and thread number.
 * Core and thread are fixed at construction, while the processor number, description and state are
 * asked of the held processor record on each call. There is no record per thread, so description
 * and status are those of the processor.
 */
#include "VRK_HardwareThread.h"

#include "CPUStatus.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_HardwareThread");
}  // namespace

VRK_HardwareThread::VRK_HardwareThread(Logger& logger, const std::string& nameSpace,
                                       const CPUMRADataObject& record, int core, int thread)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _core(core), _thread(thread) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_HardwareThread::~VRK_HardwareThread() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_HardwareThread::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_HardwareThread::getPath() {
    unsigned int processor = 0;
    _record.getProcNumber(processor);
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // All three numbers are needed in the key, because thread numbers start again in every core:
    // Core:1 Thread:1 and Core:2 Thread:1 are different threads.
    path.addKey("InstanceID", "QZX:" + className + " Proc:" + std::to_string(processor) +
                                  " Core:" + std::to_string(_core) + " Thread:" + std::to_string(_thread));
    return path;
}

CmpiCpp::CmpiInstance VRK_HardwareThread::getInstance() {
    CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), path);
    unsigned int processor = 0;
    // Decides whether the thread can be named at all. Without a processor number the name would
    // claim a number that was not read, so the names, the suffix of the description and InstanceID
    // are all left out.
    const bool numbered = _record.getProcNumber(processor) == 0;
    const std::string name = "Processor:" + std::to_string(processor) + " Core:" + std::to_string(_core) +
                             " Thread:" + std::to_string(_thread);
    if (numbered) {
        instance.addProperty("Caption", name);
        instance.addProperty("ElementName", name);
        instance.addProperty("Name", name);
    }
    std::string description;
    _record.getCpuDescription(description);
    // The processor's description alone would be the same for all its threads. The suffix tells
    // them apart, for example " (Processor:1 Core:2 Thread:1)".
    if (numbered) description += " (" + name + ")";
    instance.addProperty("Description", description);
    cpu::addStatusProperties(instance, _record);
    // The state is asked for the core, so threads of one core report the same value: 2 when
    // getCoreStatus returns 0, and 3 for every other result.
    const unsigned short enabled = _record.getCoreStatus(static_cast<unsigned int>(_core)) == 0 ? 2 : 3;
    instance.addProperty("EnabledState", enabled);
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
    // Copied from the path built above rather than put together again, so the property equals the
    // key.
    if (numbered) instance.addProperty("InstanceID", path.getKey("InstanceID"));
    return instance;
}

}  // namespace VRK
