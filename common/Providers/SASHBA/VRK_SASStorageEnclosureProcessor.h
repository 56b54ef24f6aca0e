// The enclosure processor of one storage box, which carries the box's health: condition, fans, power and
// temperature.
#pragma once

#include "SASBoxView.h"

namespace VRK {

class VRK_SASStorageEnclosureProcessor : public SASBoxView {
public:
    VRK_SASStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
