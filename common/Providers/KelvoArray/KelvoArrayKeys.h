// The keys, location texts and object paths every class of the
// array-controller plug-in builds its names from, so that a path made here
// from data-layer objects equals the getPath() of the managed instance that
// stands for the same object, character for character.
//
// Numbers in keys are decimal without leading zeros; n is the controller's
// 1-based number in the provider.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "KelvoArrayControllerData.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayPhysicalDisk.h"
#include "vorbmc.h"

namespace VRK {

// The text with all white space (blanks, tabs, line ends) removed.
std::string removeWhitespace(const std::string& text);

// The controller's location; the null location, with `read` false, when
// the record cannot give it.
physloc_t controllerLocation(const KelvoArrayControllerData& record, bool& read);
// The location's kind (the low four bits of its first byte); 5 is a PCI slot.
int locationKind(const physloc_t& location);

// Whether the location is the null location, all eight bytes.
bool physlocIsNull(const physloc_t& location);

// The location-based controller key: "PCISLOT-", "EXTERNAL-" (the null
// location) or "EMBEDDED-", followed by the location's texts last first
// joined by "-", or by n when it yields none (the part of its unique
// identifier after the last ':'); "UNKNOWN-" and that part of the location
// given (the null location's is n) when the location could not be read.
std::string locationID(bool read, const physloc_t& location, int controllerNumber);
// locationID of the controller's location.
std::string controllerLocationID(const KelvoArrayControllerData& record, int controllerNumber);
// The controller key: its serial number, else controllerLocationID.
std::string controllerID(const KelvoArrayControllerData& record, int controllerNumber);
// "Kelvo Array in " (a PCI slot), "Kelvo Array " (another kind),
// "Kelvo Array External " (kind 0) or "Kelvo Array Unknown " (an unreadable
// location, named as the null location), then the readable location text.
std::string controllerLocationName(const KelvoArrayControllerData& record);

// "Kelvo Array in " (a PCI slot), "Kelvo Array " (any other location) or
// "Kelvo Array Unknown " (an unreadable location, named as the null
// location), then the readable location text: the name of the controller's
// packages, product, ports and endpoint.
std::string controllerPackageName(const KelvoArrayControllerData& record);

// removeWhitespace(model) "-" removeWhitespace(serial), or `blankKey` when
// the serial number holds nothing but white space: the drive keys of every
// drive class.
std::string modelSerialKey(const std::string& model, const std::string& serial, const std::string& blankKey);
// The drive key: model and serial number without white space joined by
// "-", or "n-<enclosure box number>:<bay>" when the serial number is blank.
std::string diskDriveKey(const KelvoArrayPhysicalDisk& disk, int controllerNumber);
// "QZX:VRK_PCIDevice:" and the controller's PCI address
// ("%04x:%02x:%02d.%d": the device number stays decimal), or "NO PCI DATA".
std::string controllerPCIDeviceID(const KelvoArrayControllerData& record);
// "n-<enclosure box number>": the enclosure's Tag and its processor's Name.
std::string enclosureKey(int controllerNumber, const KelvoArrayEnclosure& enclosure);
std::string enclosureKey(int controllerNumber, int enclosureBoxNumber);

// Paths in root/qzx with the local host name as host.
CmpiCpp::CmpiObjectPath arrayControllerPath(const KelvoArrayControllerData& record, int controllerNumber);
// The PCI plug-in's VRK_PCIDevice of the controller's PCI function.
CmpiCpp::CmpiObjectPath controllerPCIDevicePath(const KelvoArrayControllerData& record);
CmpiCpp::CmpiObjectPath storageVolumePath(const KelvoArrayControllerData& record, int controllerNumber,
                                          const KelvoArrayLogicalDisk& volume);
CmpiCpp::CmpiObjectPath diskDrivePath(const KelvoArrayControllerData& record, int controllerNumber,
                                      const KelvoArrayPhysicalDisk& disk);
CmpiCpp::CmpiObjectPath storageEnclosurePath(int controllerNumber, const KelvoArrayEnclosure& enclosure);
CmpiCpp::CmpiObjectPath storageEnclosureProcessorPath(int controllerNumber,
                                                      const KelvoArrayEnclosure& enclosure);

// Match primitives.
bool enclosureHasBoxNumber(const KelvoArrayEnclosure& enclosure, int boxNumber);
// A serial number given matches the drive's (as stored, white space kept),
// wherever the drive sits; an empty one matches a drive without serial
// number in that enclosure box and bay.
bool diskMatchesKey(const KelvoArrayPhysicalDisk& disk, const std::string& serialNumber, int box, int bay);
// The drive's last stored paths name the port, and box and bay are its own.
bool diskHasPathAt(const KelvoArrayPhysicalDisk& disk, const std::string& port, int box, int bay);

}  // namespace VRK
