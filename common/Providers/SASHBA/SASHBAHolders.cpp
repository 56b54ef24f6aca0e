#include "SASHBAHolders.h"

#include "SASHBAText.h"
#include "SasHbaMRA.h"

namespace VRK {

Logger holderLogger(Logger& logger, const char* name) {
    Logger own(logger);
    own.appendLogSource(":");
    own.appendLogSource(name);
    own.info("cxtor()");
    return own;
}

SASLogicalDrives::SASLogicalDrives(Logger& logger, SasHba* hba_, uint32_t number_)
    : number(number_), hba(hba_), logger(holderLogger(logger, "SASLogicalDrives")) {}

SasLogDrv* SASLogicalDrives::record() const { return FindLogDrv(hba->pLogDrvList, number); }

SASStorageBox::SASStorageBox(Logger& logger, SasHba* hba_, uint32_t number_)
    : number(number_),
      hba(hba_),
      noSerialName(boxWithoutSerialID(hba_->uHbaIndex, number_)),
      logger(holderLogger(logger, "SASStorageBox")) {}

SasBox* SASStorageBox::record() const { return FindBoxByIndex(hba->pBoxList, static_cast<uint8_t>(number)); }

VRK_SASPhyscialDisk::VRK_SASPhyscialDisk(Logger& logger, SasHba* hba_, uint32_t number_)
    : number(number_),
      hba(hba_),
      noSerialName(driveWithoutSerialID(hba_->uHbaIndex, number_)),
      logger(holderLogger(logger, "VRK_SASPhyscialDisk")) {}

SasPhyDrv* VRK_SASPhyscialDisk::record() const { return FindPhyDrv(hba->pPhyDrvList, number); }

SASHBA::SASHBA(Logger& logger_, SasHba* hba_)
    : index(hba_->uHbaIndex), hba(hba_), logger(holderLogger(logger_, "SASHBA")) {}

}  // namespace VRK
