// The cooling collection: the consolidated status of every fan and every
// redundancy set of the plug-in, rebuilt on each worker pass and posted to
// the base server.  A fan failing in a redundancy group degrades the
// cooling, one failing outside any group fails it; a lost redundancy
// degrades it (except on the first pass and while the set has been without
// redundancy since the start), a failed set fails it.
//
// A pass folds the members into a roll-up of its own (resetStatus, then
// manageDynamic for every element) and publishes the result at once with
// publishStatus, so a request never reads a half-made status.
#pragma once

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_FanCollection : public CmpiManagedInstance {
public:
    VRK_FanCollection(Logger& logger, const std::string& nameSpace);
    ~VRK_FanCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // A new roll-up: 0 (all right).
    void resetStatus();
    // Folds one element into the roll-up; elements other than fans and
    // redundancy sets change nothing.
    void manageDynamic(CmpiManagedInstance* member);
    // Makes the roll-up the published status.
    void publishStatus() { _collectionStatus = _rollUp; }
    // The published status: 0 all right, 2 degraded, 3 failed.
    int getStatus() const { return _collectionStatus; }

private:
    std::string _namespace;
    Logger _logger;
    int _number = 1;
    std::atomic<int> _collectionStatus{0};
    int _rollUp = 0;  // the worker's only
};

}  // namespace VRK
