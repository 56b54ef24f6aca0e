// One data collection of the catalogue on the large partitionable platform,
// in "root/qzx": its name and the classes of it that the server implements.
// The class lists stay empty until the provider's first "PerformWork" has
// probed them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PRPDCRec.h"

namespace VRK {

class VRK_SIDataCollection : public CmpiManagedInstance {
public:
    VRK_SIDataCollection(Logger& logger, const std::string& nameSpace, const PRPDCRec& record);
    ~VRK_SIDataCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The catalogue record as made (the implemented lists as last published).
    PRPDCRec record() const;
    // Publishes the probe's result in one step.
    void setImplemented(const std::vector<std::string>& names, const std::vector<std::string>& types,
                        const std::vector<int>& levels);

private:
    std::string instanceId() const;

    PRPDCRec _record;
    std::string _nameSpace;
    Logger _logger;
    mutable std::mutex _mutex;  // the implemented lists
};

}  // namespace VRK
