// The firmware of one storage box's enclosure as a software identity.
#pragma once

#include <string>

#include "SASBoxView.h"

namespace VRK {

class VRK_SASEnclosureFirmware : public SASBoxView {
public:
    // `noSerialName`: the InstanceID while the box reports no serial number.
    VRK_SASEnclosureFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box,
                             const std::string& noSerialName);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The box's serial number, the one it had when the instance was made
    // once the record is gone, or the name for a box without one.
    std::string instanceID() const;

    const std::string _serial;
    const std::string _noSerialName;
};

}  // namespace VRK
