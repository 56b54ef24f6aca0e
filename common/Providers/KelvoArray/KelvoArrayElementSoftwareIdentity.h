// The shape of the plug-in's element-to-firmware associations: the element
// ("Dependent", first key) runs the firmware ("Antecedent"), which is
// current and installed ("ElementSoftwareStatus" {2, 6}) and upgradeable
// by its owner ("UpgradeCondition" 3).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {
namespace kelvoarray {

class ElementSoftwareIdentity : public InstanceInstanceAssociation {
public:
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    ElementSoftwareIdentity(Logger& logger, const std::string& nameSpace, const char* className,
                            CmpiManagedInstance* element, CmpiManagedInstance* firmware);
};

}  // namespace kelvoarray
}  // namespace VRK
