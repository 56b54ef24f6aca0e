/*
 * Describes the redundancy that one of an HBA's pools can offer. The pool kind fixed at
 * construction selects both the InstanceID and the figures, and the member drives are counted
 * again for each instance. A kind outside 0 to 2 yields an empty ID and an instance without the
 * figures that depend on the kind.
 */
#include "VRK_SASStorageCapabilities.h"

#include "SASHBAText.h"

namespace VRK {

VRK_SASStorageCapabilities::VRK_SASStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                                       SasHba* hba, int poolKind)
    : SASHbaView(logger, nameSpace, "VRK_SASStorageCapabilities", hba),
      _index(hba->uHbaIndex),
      _poolKind(poolKind) {}

std::string VRK_SASStorageCapabilities::instanceID() const {
    // Indexed by _poolKind, so the order must follow the kind numbers: kind 2 with index 0 ends in
    // "-StoragePool-0".
    static const char* const kinds[] = {"-PrimordialPool-", "-PrimordialPoolNoRaid-", "-StoragePool-"};
    // Must come before the lookup, which would otherwise read outside the table.
    if (_poolKind < 0 || _poolKind > 2) return "";
    return _className + kinds[_poolKind] + std::to_string(_index);
}

CmpiCpp::CmpiObjectPath VRK_SASStorageCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", displayName());
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("DeltaReservationDefault", static_cast<unsigned short>(0));
    instance.addProperty("DeltaReservationMax", static_cast<unsigned short>(0));
    instance.addProperty("DeltaReservationMin", static_cast<unsigned short>(0));
    instance.addProperty("ElementType", static_cast<unsigned short>(5));
    instance.addProperty("PackageRedundancyMin", static_cast<unsigned short>(0));
    if (_poolKind < 0 || _poolKind > 2) return instance;
    // Without RAID nothing is redundant; one member drive gives a single
    // copy, none or several give the mirrored figures.
    unsigned short dataDefault = 0, dataMax = 0, dataMin = 0, packageDefault = 0, packageMax = 0;
    // These starting values are the complete answer for kind 1, which skips the block below.
    bool noSinglePoint = false;
    if (_poolKind != 1) {
        const bool single = memberDriveCount(*_hba) == 1;
        // With one member drive, the defaults and maxima are 1, the minimum 0 and noSinglePoint
        // false; with two, they are 2, 1 and true.
        dataDefault = dataMax = packageDefault = packageMax = single ? 1 : 2;
        dataMin = single ? 0 : 1;
        noSinglePoint = !single;
    }
    instance.addProperty("DataRedundancyDefault", dataDefault);
    instance.addProperty("DataRedundancyMax", dataMax);
    instance.addProperty("DataRedundancyMin", dataMin);
    instance.addProperty("NoSinglePointOfFailure", noSinglePoint);
    instance.addProperty("NoSinglePointOfFailureDefault", noSinglePoint);
    instance.addProperty("PackageRedundancyDefault", packageDefault);
    instance.addProperty("PackageRedundancyMax", packageMax);
    return instance;
}

}  // namespace VRK
