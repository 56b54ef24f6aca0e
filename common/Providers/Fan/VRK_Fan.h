// The logical fan device, the one element of a fan that raises events.
// Each worker pass re-reads the fan's status: a removed fan is hidden, and
// a change of status is stamped and, while indications are on, sent as the
// events removed (1), inserted (2), failed (3), degraded (9) and repaired
// (4).  The status starts at 1 whatever the fan reports, so the first pass
// that reads another status counts as a change (the removal excepted,
// which is held back on the first pass).  The worker writes the state while
// request threads read it, so each member is atomic.
#pragma once

#include <atomic>
#include <ctime>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_Fan : public CmpiManagedInstance {
public:
    // `groupId` receives the fan's redundancy group, -1 when it has none.
    VRK_Fan(Logger& logger, const std::string& nameSpace, int fanNumber, FanMRADataObject& data,
            int& groupId);
    ~VRK_Fan() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass; `visible` receives whether the fan is present.
    void manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    int getStatus() const { return _status; }
    bool isFailedBeforeRemoval() const { return _failedBeforeRemoval; }
    // The redundancy group read now; 0 when it cannot be read.
    int getRedundancyGroupId();

private:
    std::string _nameSpace;
    Logger _logger;
    int _fanNumber;
    std::atomic<bool> _firstPoll{true};
    std::atomic<int> _status{FAN_STATUS_OK};
    std::atomic<bool> _failedBeforeRemoval{false};
    std::atomic<std::time_t> _lastStateChange{0};
    FanMRADataObject _data;
};

}  // namespace VRK
