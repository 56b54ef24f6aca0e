// The raw record of one physical drive in a snapshot page: its drive number,
// its identify-physical-device buffer as the controller returned it, its
// monitor-and-performance statistics and the flags the page sets.  The
// getters decode the buffer into the values of the public drive object;
// some consult the page the record belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayBuffers.h"
#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayPhysicalPath.h"
#include "QzZorcTypes.h"

class KelvoArrayControllerPrivateData;

// The paths of a drive or an enclosure from its redundant-path fields:
// present map, failure map, active path number, the eight 2-byte port names
// and box numbers, and the primary port name and box for a drive or an
// enclosure without redundancy information.
std::vector<KelvoArrayPhysicalPath> build_physical_paths(std::uint8_t present, std::uint8_t failed,
                                                         std::uint8_t active, const std::uint8_t* portNames,
                                                         const std::uint8_t* boxNumbers,
                                                         const std::uint8_t* primaryPort,
                                                         std::uint8_t primaryBox);

class KA_physical_disk {
public:
    using IdentifyBuffer = std::array<std::uint8_t, ZORC_IDENTIFY_PHYSICAL_DEVICE_SIZE>;
    using StatisticsBuffer = std::array<std::uint8_t, ZORC_STATISTICS_SIZE>;

    KA_physical_disk();
    explicit KA_physical_disk(KelvoArrayControllerPrivateData* page);
    KA_physical_disk(KelvoArrayControllerPrivateData* page, unsigned short driveNumber,
                     unsigned short offset);
    // Copies take everything but the page reference, which the page sets.
    KA_physical_disk(const KA_physical_disk&) = default;
    KA_physical_disk& operator=(const KA_physical_disk&) = default;
    virtual ~KA_physical_disk() = default;

    void set_host_ctlrptr(KelvoArrayControllerPrivateData* page) { _host_ctlrptr = page; }
    unsigned short GetZORCDriveNumber() const { return _driveNumber; }

    // Allocates the buffer once, clears it and sends identify physical device
    // for the drive number ORed with the offset.
    int identify_physical_device(int fd, const unsigned char* lun, kelvoarray_error_info_t* err);
    // 0 when the record is usable, -1 when the drive's identify failed.
    int update_all(int fd, const unsigned char* lun, bool rescan, const KA_physical_disk* previous);

    bool getIsActiveSpare() const { return _activeSpare; }
    void setIsActiveSpare(bool v) { _activeSpare = v; }
    bool getRebuilding() const { return _rebuilding; }
    void setRebuilding(bool v) { _rebuilding = v; }
    bool getIsHotSwappable() const { return _hotSwappable; }
    void setIsHotSwappable(bool v) { _hotSwappable = v; }
    std::uint32_t hasMNPData() const { return _statisticsPresent; }
    // Always false: the conversion takes hasMNPData.
    bool getHasMNPData() const { return false; }
    KelvoArrayDiskStats getDiskStatistics() const { return _statistics; }

    int getBox() const;
    int getBay() const;
    int getEnclosureBoxNumber() const;
    std::string getPort() const;
    std::string getSerialNumber() const;
    std::string getModel() const;
    std::string getManufacturer() const;
    std::string getFirmWareRevision() const;
    unsigned int getBlockSize() const;
    std::uint64_t getTotalBlocks() const;
    std::uint64_t getRemainingBlocks() const;
    // May raise the page's unauthenticated-drives flag.
    KelvoArrayPhysicalDiskStatusEnum getStatus() const;
    KelvoArrayPhysicalDiskLastFailureReasonEnum getLastFailureReason() const;
    KelvoArrayPhysicalDiskConfigEnum getConfiguration() const;
    KelvoArrayPhysicalDiskInterfaceEnum getInterface() const;
    KelvoArrayPhysicalDiskPlacementEnum getPlacement() const;
    KelvoArrayPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const;
    std::uint64_t getNegotiatedSpeed() const;
    std::uint32_t getDriveRotationalSpeed() const;
    bool getSupportsGasGauge() const;
    std::uint64_t getTotalPowerOnHours() const;
    std::int32_t getPercentEnduranceUsed() const;
    bool passedAllAuthentication() const;
    std::int32_t getKelvoCarrierAppFWRev() const;
    std::int32_t getKelvoCarrierBootLoaderFWRev() const;
    KelvoArrayPhysicalDiskAuthStatusEnum getKelvoCarrierAuthStatus() const;
    EncryptionPDStatusEnum getEncryptionStatus() const;
    bool getSanitizeEraseSupported() const;
    bool getCryptoScrambleEraseSupported() const;
    bool getBlockEraseSupported() const;
    bool getOverWriteEraseSupported() const;
    std::vector<KelvoArrayPhysicalPath> getPaths() const;

private:
    const std::uint8_t* id() const { return _id_phy_device ? _id_phy_device.get()->data() : nullptr; }
    std::uint8_t byteAt(std::size_t at) const;
    std::uint16_t u16At(std::size_t at) const;
    std::uint32_t u32At(std::size_t at) const;
    bool controllerAuthenticatesCarriers() const;
    void decodeStatistics();

    unsigned short _driveNumber = 0xFFFF;
    unsigned short _offset = 0;
    kelvoarray::OwnedBuffer<IdentifyBuffer> _id_phy_device;
    StatisticsBuffer _rawStatistics{};
    std::uint32_t _statisticsPresent = 0;
    bool _activeSpare = false;
    kelvoarray::PageReference<KelvoArrayControllerPrivateData> _host_ctlrptr;
    KelvoArrayDiskStats _statistics{};
    bool _rebuilding = false;
    bool _hotSwappable = true;
};
