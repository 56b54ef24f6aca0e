// CIM codes of physical packages that the data adapters store and the
// providers publish unchanged (DMTF CIM_PhysicalPackage).
#pragma once

namespace VRK {

// CIM_PhysicalPackage.PackageType.
enum packageType : unsigned short {
    PACKAGE_UNKNOWN = 0,
    PACKAGE_OTHER = 1,
    PACKAGE_RACK = 2,
    PACKAGE_CHASSIS_FRAME = 3,
    PACKAGE_CROSS_CONNECT_BACKPLANE = 4,
    PACKAGE_CONTAINER_FRAME_SLOT = 5,
    PACKAGE_POWER_SUPPLY = 6,
    PACKAGE_FAN = 7,
    PACKAGE_SENSOR = 8,
    PACKAGE_MODULE_CARD = 9,
    PACKAGE_PORT_CONNECTOR = 10,
    PACKAGE_BATTERY = 11,
    PACKAGE_PROCESSOR = 12,
    PACKAGE_MEMORY = 13,
};

// CIM_PhysicalPackage.RemovalConditions.
enum removalConditions : unsigned short {
    REMOVAL_UNKNOWN = 0,
    REMOVAL_NOT_APPLICABLE = 2,
    REMOVAL_WHEN_OFF = 3,
    REMOVAL_WHEN_ON_OR_OFF = 4,
};

}  // namespace VRK
