// The one collection of every SAS HBA's array system, with their
// consolidated status, folded from the adapters' conditions at each call.
#pragma once

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "SasRecords.h"

namespace VRK {

class VRK_SASStorageSpecificCollection : public CmpiManagedInstance {
public:
    VRK_SASStorageSpecificCollection(Logger& logger, const std::string& nameSpace, SasHba* hbaList);
    ~VRK_SASStorageSpecificCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // 2, 3 or 6: the worst of the adapters' conditions.
    unsigned short consolidatedStatus() const;

private:
    std::string _nameSpace;
    Logger _logger;
    SasHba* _hbaList;
};

}  // namespace VRK
