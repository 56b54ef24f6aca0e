// Common part of the SAS HBA plug-in's instance classes: the namespace, the
// logger (its source gains ":" and the class name; "cxtor()" and "dxtor()"),
// the class name and the adapter record the instance reads.  Adapter
// records live as long as the provider; logical-drive, box and drive
// records are looked up by their number on every call (SASHBAHolders.h).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "SasRecords.h"

namespace VRK {

class SASHbaView : public CmpiManagedInstance {
public:
    ~SASHbaView() override;
    CmpiCpp::CmpiName getClassName() override;
    // The provider's adapter list, which tells an adapter's keys from an
    // earlier adapter's; the provider sets it before the instance is added.
    void setAdapters(const SasHba* adapters) { _adapters = adapters; }

protected:
    // `construction` is the line logged when made ("cxtor()").
    SASHbaView(Logger& logger, const std::string& nameSpace, const std::string& className, SasHba* hba,
               const char* construction = "cxtor()");

    // The class's key-less path on the local host; logs "getPath()".
    CmpiCpp::CmpiObjectPath newPath();
    // An instance on getPath(); logs "getInstance()".
    CmpiCpp::CmpiInstance newInstance();
    // Model name, a blank and the slot text.
    std::string displayName() const;
    // The adapter's name among the adapters (hbaSystemName).
    std::string systemName() const;

    std::string _nameSpace;
    Logger _logger;
    SasHba* _hba;
    const SasHba* _adapters = nullptr;
    const std::string _className;
    // Whether getPath() and getInstance() write their trace lines.
    bool _traces = true;
};

}  // namespace VRK
