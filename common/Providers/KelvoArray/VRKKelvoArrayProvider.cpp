#include "VRKKelvoArrayProvider.h"

#include <exception>

#include "AutoMutex.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayNames.h"
#include "VRKUtil.h"
#include "VRK_KAArraySystem.h"
#include "VRK_KADiskDrive.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {

// The managed instance of class T at `path`: null when the collection
// holds none there; CmpiStatus 6 when the instance there is of another
// class.
template <class T>
T* instanceOf(CmpiManagedInstanceCollection& collection, const CmpiCpp::CmpiObjectPath& path) {
    CmpiManagedInstance* found = collection.getManagedInstance(path);
    if (!found) return nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    return typed;
}

template <class T>
unsigned int identify(CmpiManagedInstanceCollection& collection, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs) {
    T* target = instanceOf<T>(collection, path);
    return target ? target->invokeMethod(method, inArgs) : 17u;
}

}  // namespace

VRKKelvoArrayProvider::VRKKelvoArrayProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartBeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _controllerMRA.reset(internalKelvoArrayControllerMRAFactory(_logger));
    if (!_controllerMRA) throw CmpiCpp::CmpiStatus(100, "the array-controller data layer could not be made");
    _cmpiManagedInstanceFactory();
}

VRKKelvoArrayProvider::~VRKKelvoArrayProvider() { _logger.info("dxtor() unloading provider"); }

void VRKKelvoArrayProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {
    if (_controllerMRA) _controllerMRA->stopMonitor();
}

void VRKKelvoArrayProvider::serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                                  const char* operation, const RequestBody& body) {
    AutoMutex lock(&_mutex);
    CollectionProvider::serve(context, path, operation, body);
}

unsigned int VRKKelvoArrayProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

void VRKKelvoArrayProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&,
                                              const CmpiCpp::CmpiObjectPath& path,
                                              const CmpiCpp::CmpiName& method,
                                              const CmpiCpp::CmpiArgs& inArgs,
                                              CmpiCpp::CmpiMethodResult& result) {
    result.deliver(_invokeExtrinsicMethod(path, method, inArgs));
}

unsigned int VRKKelvoArrayProvider::_invokeExtrinsicMethod(const CmpiCpp::CmpiObjectPath& path,
                                                           const CmpiCpp::CmpiName& method,
                                                           const CmpiCpp::CmpiArgs& inArgs) {
    const CmpiCpp::CmpiName className = path.getClassName();
    CmpiCpp::CmpiObjectPath local = path;
    local.setHost(VRKUtil::getHostName());
    // The handler runs on an instance the worker cannot delete meanwhile.
    AutoMutex lock(&_mutex);
    if (className == CmpiCpp::CmpiName(kelvoarray::DiskDriveClass))
        return identify<VRK_KADiskDrive>(_collection, local, method, inArgs);
    if (className == CmpiCpp::CmpiName(kelvoarray::StorageVolumeClass))
        return identify<VRK_KAStorageVolume>(_collection, local, method, inArgs);
    if (className == CmpiCpp::CmpiName(kelvoarray::ArraySystemClass))
        return identify<VRK_KAArraySystem>(_collection, local, method, inArgs);
    return 17;
}

}  // namespace VRK
