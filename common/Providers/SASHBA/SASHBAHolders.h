// The provider's holders: one per adapter, logical drive, storage box and
// physical drive.  A holder keeps the record's number and the instances
// that later creation steps link to.  Adapter records live as long as the
// provider; the others are found by number in their adapter's list on
// every call (null once the data library has dropped the record), so no
// pointer to them is kept across refreshes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Logger.h"
#include "SasRecords.h"

namespace VRK {

class CmpiManagedInstance;
class VRK_SASArrayController;
class VRK_SASArraySystem;
class VRK_SASDiskDrive;
class VRK_SASDriveCage;
class VRK_SASPrimordialPool;
class VRK_SASPrimordialPoolNoRaid;
class VRK_SASSCSIProtocolController;
class VRK_SASStorageEnclosureProcessor;
class VRK_SASStoragePool;
class VRK_SASStorageRedundancySet;
class VRK_SASStorageVolume;

// A holder's logger: the provider's, with ":" and the holder's name; logs "cxtor()".
Logger holderLogger(Logger& logger, const char* name);

class SASLogicalDrives {
public:
    SASLogicalDrives(Logger& logger, SasHba* hba, uint32_t number);
    // The record now, or null once it is gone.
    SasLogDrv* record() const;

    const uint32_t number;
    SasHba* const hba;
    VRK_SASStorageVolume* volume = nullptr;
    VRK_SASStorageRedundancySet* redundancySet = nullptr;
    // Every object made for the logical drive (the volume's links and the
    // links of drives to it included), retired together when it goes.
    std::vector<CmpiManagedInstance*> tracked;
    Logger logger;
};

class SASStorageBox {
public:
    SASStorageBox(Logger& logger, SasHba* hba, uint32_t number);
    SasBox* record() const;

    const uint32_t number;
    SasHba* const hba;
    // What names the box when it reports no serial number: empty for the
    // one box that holds the empty name, else "HBA <index> Box <number>".
    std::string noSerialName;
    VRK_SASDriveCage* driveCage = nullptr;
    VRK_SASStorageEnclosureProcessor* processor = nullptr;
    std::vector<CmpiManagedInstance*> tracked;
    Logger logger;
};

class VRK_SASPhyscialDisk {
public:
    VRK_SASPhyscialDisk(Logger& logger, SasHba* hba, uint32_t number);
    SasPhyDrv* record() const;

    const uint32_t number;
    SasHba* const hba;
    // What names the drive's objects when it reports no serial number: empty
    // for the one drive that holds the empty name, else
    // "HBA <index> Drive <number>".
    std::string noSerialName;
    VRK_SASDiskDrive* diskDrive = nullptr;
    bool removable = false;
    std::vector<CmpiManagedInstance*> tracked;
    bool rebuilding = false;
    Logger logger;
};

class SASHBA {
public:
    SASHBA(Logger& logger, SasHba* hba);

    const uint32_t index;
    SasHba* const hba;
    VRK_SASArraySystem* arraySystem = nullptr;
    VRK_SASArrayController* arrayController = nullptr;
    VRK_SASSCSIProtocolController* protocolController = nullptr;
    VRK_SASPrimordialPool* primordialPool = nullptr;
    VRK_SASPrimordialPoolNoRaid* primordialPoolNoRaid = nullptr;
    VRK_SASStoragePool* storagePool = nullptr;
    // The holders of its records, in list order; each goes with its entry.
    std::vector<std::unique_ptr<SASLogicalDrives>> logicalDrives;
    std::vector<std::unique_ptr<SASStorageBox>> boxes;
    std::vector<std::unique_ptr<VRK_SASPhyscialDisk>> drives;
    Logger logger;
};

}  // namespace VRK
