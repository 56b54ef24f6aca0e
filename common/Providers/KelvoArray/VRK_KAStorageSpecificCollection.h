// VRK_KAStorageSpecificCollection: the one collection of every array system
// of the host, with their consolidated status, which the worker posts to
// the base server.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArraySystem;

class VRK_KAStorageSpecificCollection : public kelvoarray::Instance {
public:
    VRK_KAStorageSpecificCollection(Logger& logger, const std::string& nameSpace);

    // Key InstanceID "VRK_KAStorageSpecificCollection-1".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The worst of the array systems' statuses (2, 3 or 6; any other counts
    // as 6).
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       const std::vector<VRK_KAArraySystem*>& arraySystems);

private:
    int _consolidatedStatus = 2;
    bool _firstChange = true;
};

}  // namespace VRK
