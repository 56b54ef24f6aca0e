// VRK_ProcessorCollection: the one collection of every processor package,
// with its consolidated status over the members.  It owns the processor
// data library: the constructor makes it and hands it to the provider's
// factory.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CPUMRA.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace VRK {

class VRK_ProcessorCollection : public CmpiManagedInstance {
public:
    // Makes the data library (cpuMRAFactory) and writes it into `cpuMRA`.
    VRK_ProcessorCollection(Logger& logger, const std::string& nameSpace, CPUMRA*& cpuMRA);
    ~VRK_ProcessorCollection() override;

    // Key InstanceID "QZX:VRK_ProcessorCollection-1".
    CmpiCpp::CmpiObjectPath getPath() override;
    // GroupOperationalStatus {consolidated, member...} and the texts.  Safe
    // to call from several threads at once.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The consolidated status so far `current` and the next member's status.
    static operationalStatus groupRule(operationalStatus current, operationalStatus member);

private:
    // The member statuses, read from the data library on the first call
    // only: its records do not change after that walk.
    const std::vector<operationalStatus>& _memberStatuses();

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<CPUMRA> _cpuMRA;
    std::once_flag _membersRead;
    std::vector<operationalStatus> _members;
};

}  // namespace VRK
