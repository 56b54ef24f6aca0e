// VRK_ProcessorCore: one core of a processor package, numbered from 1.
// Status and health are the whole processor's; the enabled state is the
// core's own (enabled while its number does not exceed the processor's
// enabled-core count).
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_ProcessorCore : public CmpiManagedInstance {
public:
    VRK_ProcessorCore(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record, int core);
    ~VRK_ProcessorCore() override;

    // Key InstanceID "QZX:VRK_ProcessorCore Proc:<P> Core:<C>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    // Compares the InstanceID key alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;

private:
    std::string _instanceId() const;

    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
    int _core;
};

}  // namespace VRK
