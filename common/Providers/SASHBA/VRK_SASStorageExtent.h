// One physical drive's storage as an extent of its HBA's array system; rebuilding while its holder says so.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASPhyscialDisk;

class VRK_SASStorageExtent : public SASDriveView {
public:
    VRK_SASStorageExtent(Logger& logger, const std::string& nameSpace, SasHba* hba,
                         VRK_SASPhyscialDisk* holder);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASPhyscialDisk* _holder;
};

}  // namespace VRK
