// Common part of the classes that publish one physical drive of a SAS HBA:
// the drive's number, by which its record is found in the adapter's list
// at every call, and the serial number it had when the instance was made,
// which names the instance once the record is gone (until the provider
// retires it in the same locked pass).
#pragma once

#include "SASHBAHolders.h"
#include "SASHbaView.h"

namespace VRK {

class SASDriveView : public SASHbaView {
protected:
    SASDriveView(Logger& logger, const std::string& nameSpace, const std::string& className, SasHba* hba,
                 const VRK_SASPhyscialDisk* disk);

    // The record now, or null.
    SasPhyDrv* drive() const;
    // The drive's name (DeviceID, Tag, InstanceID): its serial number, or,
    // when it reports none, the name its holder gave it.
    std::string serial() const;

    const uint32_t _hbaIndex;
    const uint32_t _number;

private:
    const std::string _serial;
    const std::string _noSerialName;
};

}  // namespace VRK
