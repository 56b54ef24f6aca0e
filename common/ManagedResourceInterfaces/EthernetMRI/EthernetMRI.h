// The Ethernet interface layer: finds the host's vmnic interfaces, sorts
// them by driver family and reads one net_if record for each, and reads
// them again by name.
//
// - legacy interfaces (listed in "/vmfs/devices/char/vmkdriver/") are read
//   with the ethtool and interface ioctls on their device node "/dev/<name>",
//   opened for the life of the object;
// - elxnet interfaces (PCI vendors 0x10DF, 0x19A2) and nmlx4_en interfaces
//   (0x15B3) through the driver-management library, one management handle
//   opened and closed per read (NativeMgmt.h).
//
// The PCI inventory is collected once, in the constructor.  An object is
// used by one thread at a time; the native reads of every object in the
// process are serialised by the driver-management lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "PCIMRI.h"
#include "VRKPhysloc.h"
#include "net_if.h"

class EthernetMRI {
public:
    // The fixed directory legacy discovery lists.
    static const char* const DriverDirectory;
    // The driver that defines the NetXen private register read.
    static const char* const NetXenDriver;

    explicit EthernetMRI(Logger& logger);
    ~EthernetMRI();
    EthernetMRI(const EthernetMRI&) = delete;
    EthernetMRI& operator=(const EthernetMRI&) = delete;

    // Rebuilds every record: 0, or 1 when discovery found nothing.
    int get_network_data();
    void _init_network_data();
    // Legacy discovery: the driver directory's vmnic entries in byte order.
    int _get_interface_list(std::vector<std::string>& names);
    // Full discovery: legacy names, then the inventory's elxnet and nmlx4_en
    // functions that are not legacy interfaces (the caller clears the lists).
    int _get_interface_list_550(std::vector<std::string>& legacy, std::vector<std::string>& elxnet,
                                std::vector<std::string>& nmlx, std::vector<std::string>& elxnetAddresses);

    // The record of an interface, or null.  The re-reads read the values
    // again through the interface's driver family first; a failed read
    // leaves the previous values.
    net_if* _find_interface(const std::string& name);
    net_if* _get_link_status(const std::string& name);
    net_if* _get_eth_settings(const std::string& name);
    net_if* _get_eth_stats(const std::string& name);
    net_if* _update_network_data(const std::string& name);

    // The location tuple of a PCI function (the segment is not used).
    physloc_t get_dev_loc(const pcidev_t& pci);
    // The same for a caller that read partitionableFamily() already (one
    // reading of the SMBIOS table for all of its functions).
    physloc_t get_dev_loc(const pcidev_t& pci, bool partitionable);
    // Whether the SMBIOS system family is a partitionable one.
    bool partitionableFamily();
    // True when exactly eight functions share the bus and device.
    bool isAdapterPartitioned(pcidev_t pci);
    // The NetXen driver's partition word of an interface: 0 or 1.
    int _getNtXnPartitionInfo(const std::string& name, uint32_t& partitioned);
    // Whether a Broadcom adapter (device 0x1650) has more than two functions.
    int _getBrcmPartitionInfo(uint32_t deviceId, pcidev_t pci, uint32_t& partitioned);
    void print();

    // Legacy reads of one record: 0, or the failing call's result.
    int _get_socket_desc(net_if& rec);
    int _get_driver_info(net_if& rec);
    int _get_link_status(net_if& rec);
    int _get_eth_settings(net_if& rec);
    int _get_eth_stats(net_if& rec);
    int _get_curr_MAC(net_if& rec);
    int _get_perm_MAC(net_if& rec);
    int _get_mtu(net_if& rec);
    int _get_coalesce(net_if& rec);
    int _get_wol_settings(net_if& rec);

    // elxnet reads of one record: 0, or 1 when the read failed.
    int _get_eth_pci_info_550(net_if& rec);
    int _get_eth_stats_550(net_if& rec);
    int _get_coalesce_550(net_if& rec);
    int _get_perm_MAC_550(net_if& rec);
    int _get_mtu_550(net_if& rec);
    int _get_wol_settings_550(net_if& rec);
    int _get_link_state_550(net_if& rec);
    int _get_link_status_550(net_if& rec);
    int _get_driver_info_550(net_if& rec);

    // nmlx4_en reads of one record: 0, or 1 when the read failed.
    int _get_eth_pci_info_600(net_if& rec);
    int _get_eth_stats_600(net_if& rec);
    int _get_coalesce_600(net_if& rec);
    int _get_perm_MAC_600(net_if& rec);
    int _get_mtu_600(net_if& rec);
    int _get_wol_settings_600(net_if& rec);
    int _get_link_state_600(net_if& rec);
    int _get_link_status_600(net_if& rec);
    int _get_driver_info_600(net_if& rec);

    std::vector<net_if> records;
    int32_t recordCount = 0;  // the by-name look-ups search this many records
    PCIMRI* pciMRI = nullptr;
    Logger logger;

private:
    enum class Family { Legacy, Elxnet, Nmlx };
    static Family familyOf(const net_if& rec);
    void closeDevices();
    // The record of `name` re-read with the member of its family; null
    // (nothing read) for a name of no record.
    net_if* reRead(const std::string& name, int (EthernetMRI::*elxnet)(net_if&),
                   int (EthernetMRI::*nmlx)(net_if&), int (EthernetMRI::*legacy)(net_if&));
    // Logs the inventory's size with `countLine` ("...%d"), and the error
    // line when it is empty: false then.
    bool inventoryHoldsDevices(const char* countLine);
    // Sets the record's PCI address and identity from the inventory's
    // functions of its name (and, unless `byNameOnly`, its address text).
    int pciInfo(net_if& rec, bool byNameOnly);
    // One ethtool command on the record's device; a failure logs
    // `errorLine` with the name, errno and its text.  The ioctl result.
    int ethtoolOrLog(net_if& rec, void* command, const char* errorLine);
    void legacySequence(net_if& rec);
    void elxnetSequence(net_if& rec);
    void nmlxSequence(net_if& rec);
    // One ethtool command on the record's device: the ioctl result.
    int ethtool(net_if& rec, void* command);
};
