// The traffic and error counters of one Fibre Channel port, read afresh (with a
// refresh of the whole adapter) by every get.
#pragma once

#include "FCHBAPortView.h"

namespace VRK {

class VRK_FCHBAFCPortStatistics : public FCHBAPortView {
public:
    VRK_FCHBAFCPortStatistics(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                              unsigned int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
