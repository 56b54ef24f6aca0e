// A result sink that adds the rolled-up status to the computer-system
// instance on its way to the object manager; anything else passes unchanged.
#pragma once

#include "CmpiCpp.h"
#include "StatusRollup.h"

namespace VRK {

class AddOpStatusInstanceResult : public CmpiCpp::CmpiInstanceResult {
public:
    // `result` is not owned and must outlive this sink.
    AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& result, const RolledUpStatus& status,
                              int timeOfLastStateChange);

    void deliver(const CmpiCpp::CmpiInstance& instance) override;

private:
    CmpiCpp::CmpiInstanceResult& _result;
    RolledUpStatus _status;
    int _timeOfLastStateChange;
};

}  // namespace VRK
