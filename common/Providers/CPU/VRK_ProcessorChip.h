// VRK_ProcessorChip: the physical processor package in its socket.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_ProcessorChip : public CmpiManagedInstance {
public:
    // `sameKindBefore`: an earlier chip has the same manufacturer and family.
    VRK_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record,
                      bool sameKindBefore = false);
    ~VRK_ProcessorChip() override;

    // Keys CreationClassName and Tag: "<manufacturer> <family> (<location>)";
    // a record without manufacturer or family text gets
    // "Proc <n> (<location>)", so every chip keeps a path of its own.  Where
    // the location cannot be told (no BMC, no location), chips of one kind
    // would share the first form: each after the first of its kind gets
    // "<manufacturer> <family> Proc <n> (<location>)".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // "<manufacturer> <family>", empty when either is unknown.
    static std::string kindOf(const CPUMRADataObject& record);

private:
    // The Tag; `identified` tells whether manufacturer and family were known.
    std::string _tag(bool& identified) const;

    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
    const bool _sameKindBefore;
};

}  // namespace VRK
