// VRK_Processor: one populated processor package.  Every property, and the
// status the worker checks, comes from the copy of the processor record
// taken when the provider started.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_Processor : public CmpiManagedInstance {
public:
    VRK_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);
    ~VRK_Processor() override;

    // Keys SystemCreationClassName, SystemName, CreationClassName,
    // DeviceID "Proc N".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    // Compares the DeviceID key alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;

    const CPUMRADataObject& record() const { return _record; }
    // Whether the worker has sent this processor's status event (set once,
    // by the worker only).
    bool statusEventSent() const { return _statusEventSent; }
    void setStatusEventSent() { _statusEventSent = true; }

private:
    CPUMRADataObject _record;
    std::string _nameSpace;
    Logger _logger;
    bool _statusEventSent;
};

}  // namespace VRK
