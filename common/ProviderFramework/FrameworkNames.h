// Names every plug-in of the suite shares.  Constant-initialised, so they
// are usable from any static initialiser whatever the load order.
#pragma once

namespace VRK {

// Class of the server's computer system (base-server plug-in); classes scoped
// to the computer system put it into their SystemCreationClassName keys.
inline constexpr char ComputerSystemClassName[] = "VRK_ComputerSystem";
// Class of the Fibre Channel HBA computer system.
inline constexpr char FCHBAComputerSystemClassName[] = "VRK_FCHBAComputerSystem";
// Class of one PCI function (PCI plug-in).
inline constexpr char PCIDeviceClassName[] = "VRK_PCIDevice";
// Class of the chassis (base-server plug-in).
inline constexpr char ChassisClassName[] = "VRK_ComputerSystemChassis";
// The worker method of every auto-start instance.
inline constexpr char WorkerMethodName[] = "PerformWork";
// Directory of the providers' data stores.
inline constexpr char DataStoreDirectory[] = "/etc/cim/";
// Namespace of the suite's own classes.
inline constexpr char ProviderNameSpace[] = "root/qzx";

}  // namespace VRK
