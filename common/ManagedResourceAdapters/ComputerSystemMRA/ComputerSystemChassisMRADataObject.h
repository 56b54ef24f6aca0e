// One chassis (blade) record of the large partitionable platform; copyable.
// Getters return 0 with the stored value (texts empty, numbers 0 by default).
#pragma once

#include <string>

#include "Logger.h"

class ComputerSystemMRAx86;

class ComputerSystemChassisMRADataObject {
public:
    explicit ComputerSystemChassisMRADataObject(Logger& logger);
    ComputerSystemChassisMRADataObject(const ComputerSystemChassisMRADataObject&) = default;
    ComputerSystemChassisMRADataObject& operator=(const ComputerSystemChassisMRADataObject&) = default;
    virtual ~ComputerSystemChassisMRADataObject() = default;

    int getManufacturer(std::string& out);
    int getChassisSerialNumber(std::string& out);
    int getChassisSKUNumber(std::string& out);
    int getChassisVersion(std::string& out);
    int getChassisProductName(std::string& out);  // the version text as well
    int getChassisType(int& out);                 // as read, lock bit masked
    int getChassisOEMInformation(unsigned int& out);

private:
    friend class ComputerSystemMRAx86;

    Logger _logger;
    std::string _manufacturer, _serialNumber, _skuNumber, _version;
    int _type = 0;
    unsigned int _oemInformation = 0;
};
