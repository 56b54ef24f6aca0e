#include "SASDriveView.h"

#include "SASHBAText.h"
#include "SasHbaMRA.h"

namespace VRK {

SASDriveView::SASDriveView(Logger& logger, const std::string& nameSpace, const std::string& className,
                           SasHba* hba, const VRK_SASPhyscialDisk* disk)
    : SASHbaView(logger, nameSpace, className, hba),
      _hbaIndex(hba->uHbaIndex),
      _number(disk->number),
      _serial(diskDriveDeviceID(*disk->record())),
      _noSerialName(disk->noSerialName) {}

SasPhyDrv* SASDriveView::drive() const { return FindPhyDrv(_hba->pPhyDrvList, _number); }

std::string SASDriveView::serial() const {
    const SasPhyDrv* d = drive();
    const std::string serial = d ? diskDriveDeviceID(*d) : _serial;
    return serial.empty() ? _noSerialName : serial;
}

}  // namespace VRK
