#include "CollectionProvider.h"

#include <cstring>

#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

bool isFilterCall(const char* operation) {
    for (const char* name : {"authorizeFilter", "mustPoll", "activateFilter", "deactivateFilter"})
        if (std::strcmp(operation, name) == 0) return true;
    return false;
}

CollectionProviderCore::CollectionProviderCore(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : _logger(logger), _collection(_logger) {
    VRKUtil::setBroker(broker);
}

CollectionProviderCore::~CollectionProviderCore() = default;

CmpiCpp::CmpiBroker CollectionProviderCore::getBroker() { return localBroker(); }

int CollectionProviderCore::unloadOK(const CmpiCpp::CmpiContext&) {
    return CmpiCpp::CmpiProvider::NEVER_UNLOAD;
}

void CollectionProviderCore::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                                   const char*, const RequestBody& body) {
    prepare(context, path);
    body();
}

void CollectionProviderCore::prepare(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath&) {
    fillIfEmpty(context);
}

void CollectionProviderCore::fillCollection(const CmpiCpp::CmpiContext&) {}

void CollectionProviderCore::fillIfEmpty(const CmpiCpp::CmpiContext& context) {
    std::lock_guard<std::mutex> lock(_fillMutex);
    if (_collection.size() == 0) fillCollection(context);
}

void CollectionProviderCore::invokeOnInstance(const CmpiCpp::CmpiObjectPath& path,
                                              const CmpiCpp::CmpiName& method,
                                              const CmpiCpp::CmpiArgs& inArgs,
                                              CmpiCpp::CmpiMethodResult& result) {
    CmpiManagedInstance* instance = _collection.getManagedInstance(localPathOf(path));
    if (!instance || !instance->visible()) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
    instance->invokeMethod(method, inArgs, result);
}

}  // namespace VRK
