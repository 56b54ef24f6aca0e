#include "SASDriveView.h"

#include "SASHBAText.h"
#include "SasHbaMRA.h"

namespace VRK {

SASDriveView::SASDriveView(Logger& logger, const std::string& nameSpace, const std::string& className, SasHba* hba,
                           SasPhyDrv* drive)
    : SASHbaView(logger, nameSpace, className, hba),
      _hbaIndex(hba->uHbaIndex),
      _number(drive->uDrvNumber),
      _serial(diskDriveDeviceID(*drive)) {}

SasPhyDrv* SASDriveView::drive() const { return FindPhyDrv(_hba->pPhyDrvList, _number); }

std::string SASDriveView::serial() const {
    const SasPhyDrv* d = drive();
    return d ? diskDriveDeviceID(*d) : _serial;
}

}  // namespace VRK
