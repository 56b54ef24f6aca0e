// The names every class of the array-controller plug-in shares: its
// namespaces and the CIM classes the keys and paths of other classes name.
#pragma once

namespace VRK {
namespace kelvoarray {

// Every class of the plug-in but the flat views.
inline constexpr const char* NameSpace = "root/qzx";
// The flat views.
inline constexpr const char* ViewNameSpace = "root/cimv2";

inline constexpr const char* ArrayControllerClass = "VRK_KAArrayController";
inline constexpr const char* ArraySystemClass = "VRK_KAArraySystem";
inline constexpr const char* StorageVolumeClass = "VRK_KAStorageVolume";
inline constexpr const char* DiskDriveClass = "VRK_KADiskDrive";
inline constexpr const char* StorageEnclosureClass = "VRK_KAStorageEnclosure";
inline constexpr const char* StorageEnclosureProcessorClass = "VRK_KAStorageEnclosureProcessor";

}  // namespace kelvoarray
}  // namespace VRK
