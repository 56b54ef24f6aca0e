#include "FcHbaMRA.h"

#include <new>

#include "FcHbaLibrary.h"
#include "VRKFcHbaApi.h"

FcHbaMRA::FcHbaMRA(Logger& logger) : _logger(logger), _adapterCount(0), _holdsLibrary(false) {
    _logger.appendLogSource(":FcHbaMRA");
    _logger.info("ctor()");
    _logger.info("HBA API Library version is %d", static_cast<int>(HBA_GetVersion()));
    _holdsLibrary = fchba::acquireLibrary(_logger);
    if (!_holdsLibrary) {
        _logger.warn("Could not load HBA library");
        return;
    }
    _adapterCount = HBA_GetNumberOfAdapters();
    _logger.info("Found %d Adapters", static_cast<int>(_adapterCount));
}

FcHbaMRA::~FcHbaMRA() {
    _logger.info("dxtor()");
    // The adapters handed out hold references of their own.
    if (_holdsLibrary) fchba::releaseLibrary(_logger);
}

FcHbaAdapter* FcHbaMRA::getFirstData(FcHbaAdapterStatusEnum& status) {
    status = FC_HBA_ADAPTER_OK;
    if (_adapterCount == 0) return nullptr;
    return _newAdapter(0, status);
}

FcHbaAdapter* FcHbaMRA::getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status) {
    const uint32_t index = previous->getAdapterIndex() + 1;
    if (index >= _adapterCount) return nullptr;
    return _newAdapter(index, status);
}

int FcHbaMRA::getAdapterData(FcHbaAdapter* adapter) { return adapter->updateAll(); }

FcHbaAdapter* FcHbaMRA::_newAdapter(uint32_t index, FcHbaAdapterStatusEnum& status) {
    FcHbaAdapter* adapter = nullptr;
    try {
        adapter = new FcHbaAdapter(_logger);
    } catch (const std::bad_alloc& e) {
        _logger.error("unable to new FcHbaAdapter object, bad_alloc:%s", e.what());
        status = FC_HBA_ADAPTER_NO_MEMORY;
        return nullptr;
    }
    adapter->setAdapterIndex(index);
    status = adapter->updateAll() == 0 ? FC_HBA_ADAPTER_OK : FC_HBA_ADAPTER_HBA_CALL_FAILED;
    return adapter;
}
