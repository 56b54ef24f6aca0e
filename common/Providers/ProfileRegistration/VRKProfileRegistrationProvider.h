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
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"

namespace VRK {

class VRK_RegisteredProfile;
class VRK_SIDataCollection;

class VRKProfileRegistrationProvider : public CmpiCpp::CmpiInstanceProvider,
                                       public CmpiCpp::CmpiAssociationProvider,
                                       public CmpiCpp::CmpiMethodProvider {
public:
    VRKProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKProfileRegistrationProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;

    int unloadOK(const CmpiCpp::CmpiContext& context) override;
    void cleanup(const CmpiCpp::CmpiContext& context, bool terminating) override;
    CmpiCpp::CmpiBroker getBroker() override;

    void associators(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    void invokeMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    void _cmpiManagedInstanceFactory();
    VRK_RegisteredProfile* _findRegisteredProfile(int profileId);
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& context);
    void _probe(const CmpiCpp::CmpiContext& context, VRK_SIDataCollection& collection);

    Logger _logger;
    std::mutex _probeMutex;  // one probe at a time
    bool _collectionsProbed = false;
    bool _largePlatform = false;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace VRK
