// VRK_HardwareThread: one hardware thread of a core, numbered from 1 in
// every core.  Enabled exactly when its core is.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_HardwareThread : public CmpiManagedInstance {
public:
    VRK_HardwareThread(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record, int core,
                       int thread);
    ~VRK_HardwareThread() override;

    // Key InstanceID "QZX:VRK_HardwareThread Proc:<P> Core:<C> Thread:<H>".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
    int _core;
    int _thread;
};

}  // namespace VRK
