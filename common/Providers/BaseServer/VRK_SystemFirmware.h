// One system ROM image (the active one first, then the redundant one).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "SFWMRA.h"

namespace VRK {

class VRK_SystemFirmware : public CmpiManagedInstance {
public:
    // Images are numbered from 1 in the data library's order.
    VRK_SystemFirmware(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data,
                       const int& imageNumber);
    ~VRK_SystemFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    CmpiCpp::CmpiObjectPath path();
    void addClassification(CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    SFWMRADataObject _data;
    int _imageNumber;
};

}  // namespace VRK
