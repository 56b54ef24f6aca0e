// VRK_KAPhysicalPackage: an array controller's board as the physical
// package of its array system.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAPhysicalPackage : public kelvoarray::ControllerInstance {
public:
    VRK_KAPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                          KelvoArrayController* controller);

    // Keys CreationClassName and Tag (controllerID).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

namespace kelvoarray {

// What both controller packages publish of the record, in the class's order.
struct ControllerPackageIdentity {
    bool hasSerial = false;  // the serial read, for "Name"
    std::string serial;
    bool publishSerial = false;  // also "SerialNumber": not the placeholder
    bool hasManufacturer = false;
    std::string manufacturer;
    bool hasModel = false;
    std::string model;

    explicit ControllerPackageIdentity(const KelvoArrayControllerData& record);
};
// The four constant properties that end both packages' instances.
void addControllerPackageTail(CmpiCpp::CmpiInstance& instance);
// "CreationClassName" and "Tag" of a controller package.
CmpiCpp::CmpiObjectPath controllerPackagePath(CmpiCpp::CmpiObjectPath path, const char* className,
                                              const KelvoArrayControllerData& record, int controllerNumber);

}  // namespace kelvoarray

}  // namespace VRK
