// Common base of the decorators around a provider: implements all four
// provider faces by forwarding each operation to an inner provider through
// the face views (ProviderFaces.h).  A decorator says how it finds its inner
// provider (_inner) and what it does around each call (_run).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <typeinfo>

#include "CmpiProvider.h"

namespace VRK {

class ProviderDecorator : public CmpiCpp::CmpiInstanceProvider,
                          public CmpiCpp::CmpiMethodProvider,
                          public CmpiCpp::CmpiAssociationProvider,
                          public CmpiCpp::CmpiIndicationProvider {
public:
    ~ProviderDecorator() override;

    CmpiCpp::CmpiBroker getBroker() override { return _broker; }
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance,
                        CmpiCpp::CmpiObjectPathResult& result) override;
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;
    void deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override;
    void execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                   const std::string& query, const std::string& language,
                   CmpiCpp::CmpiInstanceResult& result) override;

    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const char** properties, CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                         const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                         const std::string& owner) override;
    void mustPoll(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                  const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                        const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                        bool firstActivation) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiSelectExp& filter,
                          const CmpiCpp::CmpiName& className, const CmpiCpp::CmpiObjectPath& path,
                          bool lastActivation) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

protected:
    explicit ProviderDecorator(const CmpiCpp::CmpiBroker& broker) : _broker(broker) {}

    // One forwarded operation: its name, its arguments as text (made only
    // when asked for), and after the call the number of objects it delivered
    // (negative for operations that deliver none).
    struct Call {
        const char* operation;
        std::function<std::string()> arguments;
        long delivered = -1;
    };

    // The provider the operations go to (it may be made on first use).
    virtual CmpiCpp::CmpiProvider* _inner() = 0;
    // Runs `body` on the inner provider; a decorator adds what it does
    // around the call.
    virtual void _run(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body);
    // What every operation calls: _run inside one host-name scope
    // (VRKUtil::HostNameScope), so the request reads the host name once.
    void _call(Call& call, const std::function<void(CmpiCpp::CmpiProvider*)>& body);

    CmpiCpp::CmpiBroker _broker;

private:
    // The inner provider's faces.  Finding a face is a cast across virtual
    // bases that costs more than many a forwarded call, so it is made once
    // for each inner provider (an object of one type at one address) and
    // kept; a provider without a face is refused by its ProviderFaces.h view.
    struct Faces {
        const CmpiCpp::CmpiProvider* of = nullptr;
        const std::type_info* type = nullptr;
        CmpiCpp::CmpiInstanceProvider* instance = nullptr;
        CmpiCpp::CmpiMethodProvider* method = nullptr;
        CmpiCpp::CmpiAssociationProvider* association = nullptr;
        CmpiCpp::CmpiIndicationProvider* indication = nullptr;
    };
    Faces _facesOf(CmpiCpp::CmpiProvider* inner);
    CmpiCpp::CmpiInstanceProvider& _instanceFace(CmpiCpp::CmpiProvider* inner);
    CmpiCpp::CmpiMethodProvider& _methodFace(CmpiCpp::CmpiProvider* inner);
    CmpiCpp::CmpiAssociationProvider& _associationFace(CmpiCpp::CmpiProvider* inner);
    CmpiCpp::CmpiIndicationProvider& _indicationFace(CmpiCpp::CmpiProvider* inner);

    std::mutex _facesMutex;
    Faces _faces;
};

// Text of a property list for log lines: "all" for none, else the names.
std::string propertyListText(const char** properties);

}  // namespace VRK
