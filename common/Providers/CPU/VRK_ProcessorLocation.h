// VRK_ProcessorLocation: where a processor package sits (socket, board,
// blade, enclosure), as a unique name, a position text, a readable text and
// the indexed LocationInformation / LocationInfoDesc arrays.  Its instance
// needs the BMC (the location parts come from it): without it a get or an
// enumeration fails with code 100, while the names still enumerate.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_ProcessorLocation : public CmpiManagedInstance {
public:
    VRK_ProcessorLocation(Logger& logger, unsigned int number, const std::string& nameSpace,
                          const CPUMRADataObject& record);
    ~VRK_ProcessorLocation() override;

    // Keys Name "QZX:VRK_ProcessorLocation:<parts>" and PhysicalPosition.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    // The location parts joined by ":", outermost last ("1:2" is socket 1
    // of board 2); on the partitionable platform outermost first.  The
    // processor number when the record has no location.
    void _physicalPosition(std::string& text) const;
    std::string _uniqueName() const;

    std::string _nameSpace;
    Logger _logger;
    unsigned int _number;
    CPUMRADataObject _record;
};

}  // namespace VRK
