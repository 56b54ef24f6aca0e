// Publishes the suite's registered CIM profiles from the framework's profile
// catalogue, in "interop": one registered profile per record, the links
// between them, the computer systems' conformance links (in "interop" and in
// "root/qzx"), the object manager and, on the large partitionable platform,
// the data collections (in "root/qzx").  Everything is made once, when the
// provider is constructed; the first "PerformWork" probes which classes of
// the I/O data collections the server answers.
#pragma once

#include <mutex>
#include <string>

#include "CmpiCpp.h"
#include "CollectionProvider.h"
#include "Logger.h"

namespace VRK {

class VRK_SIDataCollection;

class VRKProfileRegistrationProvider : public CollectionProviderWithoutIndications {
public:
    VRKProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKProfileRegistrationProvider() override;

    // Also answers the executive's discovery class VRK_AutoStart.
    void enumInstances(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    int unloadOK(const CmpiCpp::CmpiContext& context) override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& context) override;

private:
    void _cmpiManagedInstanceFactory();
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    void _probe(const CmpiCpp::CmpiContext& context, VRK_SIDataCollection& collection);

    std::mutex _probeMutex;  // one probe at a time
    bool _collectionsProbed = false;
    bool _largePlatform = false;
};

}  // namespace VRK
