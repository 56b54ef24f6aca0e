// What the two firmware identities of a drive's carrier (its application
// and its boot loader) show alike.
#pragma once

#include <string>

#include "SasRecords.h"
#include "SoftwareIdentity.h"

namespace VRK {

// `caption` as every name and the classification description, the drive's
// vendor as manufacturer, firmware classification, always OK, `revision` as
// major version and version text, and the drive model as target type and
// software family.  `drive` may be null (a record gone since): no vendor and
// an empty model then.
SoftwareIdentity carrierFirmwareIdentity(const SasPhyDrv* drive, const std::string& caption,
                                         unsigned revision);

}  // namespace VRK
