// One cooling redundancy set.  Each worker pass re-reads the set's state
// and, while indications are on, sends the change as the events restored
// (8), reduced (5), lost (6) and set failed (10).  A set that is without
// redundancy when the plug-in starts reports it from the start, sends
// nothing for it and does not degrade the cooling collection until its
// state changes.  The worker writes the state while request threads read
// it, so each member is atomic.
#pragma once

#include <atomic>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "FanMRA.h"
#include "Logger.h"

namespace VRK {

class VRK_FanRedundancySet : public CmpiManagedInstance {
public:
    // `index`: the set's number in reading order, from 1.
    VRK_FanRedundancySet(Logger& logger, const std::string& nameSpace, int index,
                         FanMRARedundancyDataObject& data);
    ~VRK_FanRedundancySet() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    int getRedundancyState() const { return _redundancyState; }
    bool isBootedNonRedundant() const { return _bootedNonRedundant; }
    bool isNotYetCounted() const { return _notYetCounted; }
    void clearNotYetCounted() { _notYetCounted = false; }

private:
    // The group id, or the index when it cannot be read.
    int _number();

    std::string _namespace;
    Logger _logger;
    int _index;
    std::atomic<int> _redundancyState{FAN_REDUNDANCY_FULL};
    std::atomic<bool> _notYetCounted{true};
    std::atomic<bool> _bootedNonRedundant{false};
    FanMRARedundancyDataObject _redundancyData;
};

}  // namespace VRK
