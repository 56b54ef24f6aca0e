#include "IndicationCatalogue.h"

namespace VRK {
namespace IndicationCatalogue {
namespace {

const ClassTable* const standardClasses[] = {
    &fanIndication,
    &powerSupplyIndication,
    &baseServerIndication,
    &cpuIndication,
    &memoryIndication,
    &kelvoArrayIndication,
    &kelvoArrayCntlrIndication,
    &kelvoArrayStorageVolumeIndication,
    &kelvoArrayDiskDriveIndication,
    &kelvoArrayStorageEnclosureIndication,
    &kelvoArrayStorageEnclosureTempIndication,
    &sensorIndication,
    &configRecordLogIndication,
    &ethernetIndication,
    &fcHbaFcPortIndication,
    &sasIndication,
    &mpIndication,
    &wzInstallerIndication,
};

const ClassTable* const obrientClasses[] = {
    &fanIndication,
    &powerSupplyIndication,
    &baseServerIndication,
    &cpuIndication,
    &memoryIndication,
    &kelvoArrayIndication,
    &kelvoArrayCntlrIndication,
    &kelvoArrayStorageVolumeIndication,
    &kelvoArrayDiskDriveIndication,
    &kelvoArrayStorageEnclosureIndication,
    &kelvoArrayStorageEnclosureTempIndication,
    &mcaRecordLogIndication,
    &selRecordLogIndication,
    &sensorIndication,
    &configRecordLogIndication,
    &ethernetIndication,
    &fcHbaFcPortIndication,
    &mpIndication,
};

}  // namespace

SetClasses classesOf(Sets set) {
    if (set == ObrientSet)
        return SetClasses{obrientClasses, sizeof obrientClasses / sizeof obrientClasses[0]};
    return SetClasses{standardClasses, sizeof standardClasses / sizeof standardClasses[0]};
}

}  // namespace IndicationCatalogue
}  // namespace VRK
