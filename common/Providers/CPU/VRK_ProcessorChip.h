// VRK_ProcessorChip: the physical processor package in its socket.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_ProcessorChip : public CmpiManagedInstance {
public:
    VRK_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);
    ~VRK_ProcessorChip() override;

    // Keys CreationClassName and Tag: "<manufacturer> <family> (<location>)";
    // a record without manufacturer or family text gets
    // "Proc <n> (<location>)", so every chip keeps a path of its own.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    // The Tag; `identified` tells whether manufacturer and family were known.
    std::string _tag(bool& identified) const;

    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
};

}  // namespace VRK
