// The card that holds one or more functions of a slot, "PCI Card n" in
// the order the factory made the cards.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_PCICard : public CmpiManagedInstance {
public:
    VRK_PCICard(Logger& logger, const std::string& nameSpace, int number);
    ~VRK_PCICard() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _text() const;

    std::string _namespace;
    Logger _logger;
    int _number;
};

}  // namespace VRK
