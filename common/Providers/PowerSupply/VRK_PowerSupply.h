// One power supply.  Each worker pass re-reads its status through the
// supply's own data object: an absent supply is hidden, and a change of
// status is stamped and, while the supply is included, sends its events
// (removed, inserted, failed, AC input lost, degraded, repaired).  The
// "Included" flag decides whether the supply sends events and counts in
// the power collection's status.  The state is read by request threads
// while the worker writes it, so each member is atomic.
#pragma once

#include <atomic>
#include <ctime>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerSupply : public CmpiManagedInstance {
public:
    // `groupId` receives the supply's redundancy group (-1 when it has none
    // or it cannot be read).
    VRK_PowerSupply(Logger& logger, const std::string& nameSpace, int index,
                    const PowerSupplyMRADataObject& data, int& groupId);
    ~VRK_PowerSupply() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One worker pass; `visible` receives whether the supply is present.
    void manageDynamic(bool& visible, bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    int index() const { return _index; }
    // The supply's bit in the ROM inclusion flags.
    int filterBit() const { return _index - 1; }
    int status() const { return _status; }
    bool removedWhileFailed() const { return _removedWhileFailed; }
    // The redundancy group read now; 0 when it cannot be read.
    int redundancyGroup() const;
    std::string serialNumber() const { return _serialNumber; }
    std::string partNumber() const { return _partNumber; }
    bool included() const { return _included; }
    void setIncluded(bool included) { _included = included; }

private:
    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    int _index;
    std::atomic<bool> _firstPass{true};
    std::atomic<int> _status{PS_STATUS_OK};
    std::atomic<bool> _removedWhileFailed{false};
    std::atomic<std::time_t> _timeOfLastStateChange{0};
    mutable PowerSupplyMRADataObject _data;
    std::string _serialNumber;
    std::string _partNumber;
};

}  // namespace VRK
