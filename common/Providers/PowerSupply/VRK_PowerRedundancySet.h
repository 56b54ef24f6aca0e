// One power redundancy group.  Each worker pass reads the group's state and
// sends the redundancy restored, reduced, lost and failed events.  A group
// already without redundancy when the provider starts is "booted
// non-redundant" until its state first changes; the power collection does
// not count that state against the server.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerSupply;

class VRK_PowerRedundancySet : public CmpiManagedInstance {
public:
    VRK_PowerRedundancySet(Logger& logger, const std::string& nameSpace, int index,
                           const PowerSupplyMRARedundancyDataObject& data);
    ~VRK_PowerRedundancySet() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    // The group id when it can be read (0 and the id), else non-zero.
    int groupId(int& id) const;
    // A supply of the group (not owned); added by the instance factory.
    void addMember(VRK_PowerSupply* supply) { _members.push_back(supply); }

    int getRedundancyState() const { return _redundancyState; }
    bool isBootedNonRedundant() const { return _bootedNonRedundant; }
    bool isFirstState() const { return _firstState; }
    void clearFirstState() { _firstState = false; }
    // False when some member is not OK and every such member is excluded.
    bool isIncluded() const;

private:
    int _number() const;

    std::vector<VRK_PowerSupply*> _members;
    std::string _nameSpace;
    Logger _logger;
    int _index;
    std::atomic<int> _redundancyState{PS_REDUNDANCY_FULL};
    std::atomic<bool> _firstState{true};
    std::atomic<bool> _bootedNonRedundant{false};
    mutable PowerSupplyMRARedundancyDataObject _redundancyData;
};

}  // namespace VRK
