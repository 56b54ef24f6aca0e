// VRK_KAProduct: an array controller as a product: model, vendor and
// firmware version.
#pragma once

#include <string>

#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAProduct : public kelvoarray::ControllerInstance {
public:
    VRK_KAProduct(Logger& logger, const std::string& nameSpace, int controllerNumber,
                  KelvoArrayController* controller);

    // Keys IdentifyingNumber ("VRK_KAProduct-<n>"), Name (the model),
    // Vendor ("QZE") and Version (the firmware version).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    struct Keys {
        std::string identifyingNumber, name, vendor, version;
    };
    Keys _keys(const KelvoArrayControllerData& record) const;
};

}  // namespace VRK
