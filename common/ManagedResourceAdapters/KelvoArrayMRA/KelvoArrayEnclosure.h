// One drive enclosure (drive cage or storage box) behind a controller: its
// enclosure number (the controller's number of it, which drives refer to),
// box number, identity, fan, power-supply and temperature status, bays,
// cage layout, port names and paths.  compare matches enclosures by their
// number; the new and removed lists by serial number, or by number and
// port names when the serial number is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayGuarded.h"
#include "KelvoArrayPhysicalPath.h"
#include "Logger.h"

// The four status tables share one number range.
enum EnclosureStatusTypeEnum : std::int32_t {
    KA_ENCLOSURE_STATUS_OK = 2,
    KA_ENCLOSURE_STATUS_DEGRADED = 3,
    KA_ENCLOSURE_STATUS_ERROR = 6,
};
enum EnclosureFanStatusTypeEnum : std::int32_t {
    KA_FAN_NOT_DETECTED = 0x8000,
    KA_FAN_OK = 0x8001,
    KA_FAN_DEGRADED = 0x8002,
    KA_FAN_FAILED = 0x8003,
};
enum EnclosurePowerSupplyStatusTypeEnum : std::int32_t {
    KA_POWER_NOT_DETECTED = 0x8004,
    KA_POWER_NON_REDUNDANT = 0x8005,
    KA_POWER_REDUNDANT = 0x8006,
    KA_POWER_REDUNDANT_DEGRADED = 0x8007,
};
enum EnclosureTempSensorStatusTypeEnum : std::int32_t {
    KA_TEMPERATURE_NOT_DETECTED = 0x8008,
    KA_TEMPERATURE_OK = 0x8009,
    KA_TEMPERATURE_WARNING = 0x800A,
    KA_TEMPERATURE_CRITICAL = 0x800B,
};
enum CageDuplexLocationTypeEnum : std::int32_t {
    KA_DUPLEX_NONE = 0,
    KA_DUPLEX_TOP = 1,
    KA_DUPLEX_BOTTOM = 2,
};
enum CageBackPlaneSpeedTypeEnum : std::int32_t {
    KA_BACKPLANE_OTHER = 0,
    KA_BACKPLANE_ULTRA2 = 1,
    KA_BACKPLANE_ULTRA3 = 2,
    KA_BACKPLANE_ULTRA320 = 3,
    KA_BACKPLANE_SAS1 = 4,
    KA_BACKPLANE_SAS2 = 5,
};

class KelvoArrayEnclosure {
public:
    KelvoArrayEnclosure();
    explicit KelvoArrayEnclosure(Logger& logger);
    // Copies take every field and the logger; the path snapshot is copied
    // under the source's guard, and each copy has a guard of its own.
    KelvoArrayEnclosure(const KelvoArrayEnclosure&) = default;
    KelvoArrayEnclosure& operator=(const KelvoArrayEnclosure&) = default;
    virtual ~KelvoArrayEnclosure();

    std::vector<std::string> getKAPorts() const { return _f.ports; }
    void setKAPorts(const std::vector<std::string>& v) { _f.ports = v; }
    int getBoxNumber() const { return static_cast<int>(_f.boxNumber); }
    void setBoxNumber(std::uint32_t v) { _f.boxNumber = v; }
    std::vector<KelvoArrayPhysicalPath> getPaths() const { return _f.paths; }
    void setPaths(const std::vector<KelvoArrayPhysicalPath>& v) { _f.paths = v; }
    int getEnclosureBoxNumber() const { return static_cast<int>(_f.enclosureNumber); }
    void setEnclosureBoxNumber(std::uint32_t v) { _f.enclosureNumber = v; }
    std::string getFWVersion() const { return _f.fwVersion; }
    void setFWVersion(const std::string& v) { _f.fwVersion = v; }
    std::string getManufacturer() const { return _f.manufacturer; }
    void setManufacturer(const std::string& v) { _f.manufacturer = v; }
    std::string getModel() const { return _f.model; }
    void setModel(const std::string& v) { _f.model = v; }
    std::string getSerialNumber() const { return _f.serialNumber; }
    void setSerialNumber(const std::string& v) { _f.serialNumber = v; }
    EnclosureFanStatusTypeEnum getFanStatus() const { return _f.fanStatus; }
    void setFanStatus(EnclosureFanStatusTypeEnum v) { _f.fanStatus = v; }
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const { return _f.powerSupplyStatus; }
    void setPowerSupplyStatus(EnclosurePowerSupplyStatusTypeEnum v) { _f.powerSupplyStatus = v; }
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const { return _f.tempSensorStatus; }
    void setTempSensorStatus(EnclosureTempSensorStatusTypeEnum v) { _f.tempSensorStatus = v; }
    int getDriveBays() const { return static_cast<int>(_f.driveBays); }
    void setDriveBays(std::uint32_t v) { _f.driveBays = v; }
    CageDuplexLocationTypeEnum getDuplexLocation() const { return _f.duplexLocation; }
    void setDuplexLocation(CageDuplexLocationTypeEnum v) { _f.duplexLocation = v; }
    CageBackPlaneSpeedTypeEnum getBackplaneSpeed() const { return _f.backplaneSpeed; }
    void setBackplaneSpeed(CageBackPlaneSpeedTypeEnum v) { _f.backplaneSpeed = v; }

    // 6 for a failed fan or a critical temperature, 3 for a degraded fan,
    // degraded redundant power or a temperature warning, else 2.
    EnclosureStatusTypeEnum getOverallStatus() const;

    // The path list the provider saw last, under the guard.
    std::vector<KelvoArrayPhysicalPath> getLastAllPhysicalPaths() const;
    void setLastAllPhysicalPaths(std::vector<KelvoArrayPhysicalPath>& paths);

    // The change mask against the enclosure of `list` with this enclosure
    // number (its position in `index`); 0x1 and `index` unchanged without one.
    unsigned int compare(std::vector<KelvoArrayEnclosure>& list, unsigned int& index) const;
    // Whether this enclosure occurs in `list`: by serial number, or, with an
    // empty serial number, decided at the first enclosure of the same number
    // by equal port names.
    bool _KAEnclosureInVector(std::vector<KelvoArrayEnclosure>& list) const;

    static const char* OverallStatusToStr(const EnclosureStatusTypeEnum& value);
    static const char* FanStatusToStr(const EnclosureFanStatusTypeEnum& value);
    static const char* PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& value);
    static const char* TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& value);
    static const char* DuplexLocationToStr(const CageDuplexLocationTypeEnum& value);
    static const char* BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& value);

private:
    struct Fields {
        Logger logger;
        std::vector<std::string> ports;
        std::uint32_t boxNumber = 0;
        std::vector<KelvoArrayPhysicalPath> paths;
        std::uint32_t enclosureNumber = 0;
        std::string fwVersion;
        std::string manufacturer;
        std::string model;
        std::string serialNumber;
        EnclosureFanStatusTypeEnum fanStatus = KA_FAN_NOT_DETECTED;
        EnclosurePowerSupplyStatusTypeEnum powerSupplyStatus = KA_POWER_NOT_DETECTED;
        EnclosureTempSensorStatusTypeEnum tempSensorStatus = KA_TEMPERATURE_NOT_DETECTED;
        std::uint32_t driveBays = 0;
        CageDuplexLocationTypeEnum duplexLocation = KA_DUPLEX_NONE;
        CageBackPlaneSpeedTypeEnum backplaneSpeed = KA_BACKPLANE_OTHER;
    };

    Fields _f;
    kelvoarray::Guarded<std::vector<KelvoArrayPhysicalPath>> _lastPaths;
};

// The index of the first enclosure with enclosure number `number`, or -1.
int findEnclosureInVector(unsigned int number, std::vector<KelvoArrayEnclosure>& list);
// Copies of the enclosures of `current` that do not occur in `old` (new), or
// of `old` that do not occur in `current` (removed), in list order.
std::vector<KelvoArrayEnclosure> findNewKAEnclosures(std::vector<KelvoArrayEnclosure>& old,
                                                     std::vector<KelvoArrayEnclosure>& current);
std::vector<KelvoArrayEnclosure> findRemovedKAEnclosures(std::vector<KelvoArrayEnclosure>& old,
                                                         std::vector<KelvoArrayEnclosure>& current);
