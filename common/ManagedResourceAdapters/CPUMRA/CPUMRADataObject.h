// One processor package: identity, speeds, counts and status from its
// SMBIOS processor record (type 4), bootstrap and location facts from the
// maker's processor record (197), the platform-services firmware version
// (216), its caches (type 7) and the failure mark of the management log.
//
// Getters return 0 when the value is valid.  Where a getter returns 1 the
// value may still have been written; the caller must not use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AbstractMRADataObject.h"
#include "CPUMRACacheObject.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "vorbmc.h"

class DmiProcessor;
class DmiQZXCPUInfo;
class DmiQZXVersionIndicator;

class CPUMRADataObject : public AbstractMRADataObject {
public:
    // Log source + ":CPUMRADataObject"; every member at its initial value.
    explicit CPUMRADataObject(Logger& logger);
    ~CPUMRADataObject() override = default;
    CPUMRADataObject(const CPUMRADataObject&) = default;
    CPUMRADataObject& operator=(const CPUMRADataObject&) = default;

    void logData() override {}

    // The processor's caches: level 1, 2 and 3 as its SMBIOS record names
    // them, each kept only when its size is not 0.
    std::vector<CPUMRACacheObject> caches;

    int getProcNumber(unsigned int& number) const;
    int getRole(std::string& role) const;
    int getFamily(unsigned int& family) const;
    int getFamilyDescription(std::string& text) const;
    int getUpgradeMethod(unsigned int& method) const;
    int getMaxClockSpeed(unsigned int& mhz) const;      // 1 when 0
    int getCurrentClockSpeed(unsigned int& mhz) const;  // 1 when 0
    int getDataWidth(unsigned int& bits) const;
    int getAddressWidth(unsigned int& bits) const;
    int getLoadPercentage(unsigned int& percent) const;  // no value: 1
    int getStepping(unsigned int& stepping) const;
    int getStepping(std::string& stepping) const;
    int getModel(unsigned int& model) const;
    int getModel(std::string& model) const;
    int getUniqueID(unsigned int& handle) const;
    int getCpuStatus(unsigned int& status) const;
    int getManufacturer(std::string& text) const;
    int getSerialNumber(std::string& text) const;
    int getAssetTag(std::string& text) const;
    int getPartNumber(std::string& text) const;
    int getCoreCount(unsigned int& count) const;    // 1 when below 1
    int getCoreEnabled(unsigned int& count) const;  // 1 when below 1
    int getThreadCount(unsigned int& count) const;  // 1 when below 1
    // 3 when fewer than `core` cores (numbered from 1) are enabled, else 0.
    int getCoreStatus(unsigned int core) const;
    int getBootstrap(bool& bootstrap) const;
    int getSPSFirmwareVersion(std::string& version) const;   // 1 (untouched) when empty
    int getBootCoreId(unsigned int& id) const;               // 1 when 255
    int getSlotId(unsigned int& slot) const;                 // location byte 3; 1 when 255
    int getSocketId(unsigned int& socket) const;             // location byte 2; 1 when 255
    int getFirmwareVersion(std::string& version) const;      // no value: 1
    int getScratchRAMProductName(std::string& text) const;   // no value: 1
    int getScratchRAMSerialNumber(std::string& text) const;  // no value: 1
    int getScratchRAMPartNumber(std::string& text) const;    // no value: 1
    int get64BitCapable(bool& capable) const;
    int getOperationalStatus(VRK::operationalStatus& status) const;
    int getExternalClock(unsigned int& mhz) const;  // 1 when 0
    // "Manufacturer: Intel(R) Family: Xeon 2.4GHz (x86 Family 179 Model 44 Stepping 2)".
    int getCpuDescription(std::string& text) const;
    int getPhysLoc(physloc_t& location) const;
    int getPhysLoc(std::string& text) const;  // BMC_physloc_to_str
    // The processor virtualization setting (bit 2 of byte 12 of the ROM
    // variable "ZKSBKT"), read from the BMC on every call; false when it
    // cannot be read.  Always 0.
    int getVTStatus(bool& enabled) const;

    void setOperationalStatus(VRK::operationalStatus status) { _operationalStatus = status; }

    // Filled by the adapter, in this order.
    void setProcNumber(std::uint32_t number) { _procNumber = number; }
    void _readCpuInfo(const DmiProcessor* processor);
    void _readQzxCpuInfo(const DmiQZXCPUInfo* info);
    void _readQzxVersionIndicator(const std::vector<DmiQZXVersionIndicator*>& indicators);

private:
    std::uint32_t _procNumber = 0;
    std::string _role;
    std::uint32_t _family = 0;
    std::string _familyDescription;
    std::uint32_t _upgradeMethod = 0;
    std::uint32_t _maxClockSpeed = 0;
    std::uint32_t _currentClockSpeed = 0;
    std::uint32_t _dataWidth = 0;
    std::uint32_t _addressWidth = 0;
    std::uint32_t _stepping = 0;
    std::uint32_t _model = 0;
    std::uint32_t _uniqueId = 0;
    std::uint32_t _cpuStatus = 0;
    std::string _manufacturer;
    std::string _serialNumber;
    std::string _assetTag;
    std::string _partNumber;
    std::uint32_t _coreCount = 0;
    std::uint32_t _coreEnabled = 0;
    std::uint32_t _threadCount = 0;
    std::string _spsFirmwareVersion;
    bool _bootstrap = false;
    std::uint8_t _bootCoreId = 0;
    bool _64BitCapable = false;
    std::uint32_t _externalClock = 0;
    VRK::operationalStatus _operationalStatus = VRK::OPSTATUS_UNKNOWN;
    physloc_t _physloc;
    Logger _logger;
};
