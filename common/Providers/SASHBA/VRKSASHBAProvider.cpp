#include "VRKSASHBAProvider.h"

#include <exception>

#include "AutoMutex.h"
#include "SasHbaMRA.h"
#include "VRKUtil.h"

namespace VRK {

VRKSASHBAProvider::VRKSASHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _logger.info("cxtor() loading provider");
    pthread_mutex_init(&_mutex, nullptr);
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        _release();
        throw std::exception();
    } catch (...) {
        _release();
        throw;
    }
}

VRKSASHBAProvider::~VRKSASHBAProvider() {
    _logger.info("dxtor() unloading provider");
    _release();
}

void VRKSASHBAProvider::_release() {
    // The instances read the records: they go first, then the holders, then
    // the records with the adapters' handles.
    _collection.clear();
    _storageCollection = nullptr;
    for (SASHBA* h : _hbas) delete h;
    _hbas.clear();
    FreeSasList(&_root);
    pthread_mutex_destroy(&_mutex);
}

void VRKSASHBAProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                              const char* operation, const RequestBody& body) {
    if (isFilterCall(operation)) {
        CollectionProvider::serve(context, path, operation, body);
        return;
    }
    AutoMutex lock(&_mutex);
    CollectionProvider::serve(context, path, operation, body);
}

unsigned int VRKSASHBAProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

void VRKSASHBAProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                          CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

}  // namespace VRK
