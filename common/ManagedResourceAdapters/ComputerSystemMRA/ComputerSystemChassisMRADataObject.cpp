#include "ComputerSystemChassisMRADataObject.h"

ComputerSystemChassisMRADataObject::ComputerSystemChassisMRADataObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":ComputerSystemChassisMRADataObject");
}

int ComputerSystemChassisMRADataObject::getManufacturer(std::string& out) {
    out = _manufacturer;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisSerialNumber(std::string& out) {
    out = _serialNumber;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisSKUNumber(std::string& out) {
    out = _skuNumber;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisVersion(std::string& out) {
    out = _version;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisProductName(std::string& out) {
    out = _version;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisType(int& out) {
    out = _type;
    return 0;
}
int ComputerSystemChassisMRADataObject::getChassisOEMInformation(unsigned int& out) {
    out = _oemInformation;
    return 0;
}
