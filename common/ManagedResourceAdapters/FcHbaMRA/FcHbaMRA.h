// The Fibre Channel data layer's reader: loads the HBA library, counts the
// adapters and hands out one new, refreshed FcHbaAdapter per adapter index.
// The caller owns every adapter it receives and deletes it through the
// virtual destructor; adapters stay usable after the reader is gone.
#pragma once

#include <cstdint>

#include "FcHbaAdapter.h"
#include "Logger.h"

// What getFirstData and getNextData report about the adapter they return.
enum FcHbaAdapterStatusEnum {
    FC_HBA_ADAPTER_OK = 0,
    FC_HBA_ADAPTER_HBA_CALL_FAILED = 1,  // a call of the adapter's first refresh failed
    FC_HBA_ADAPTER_NO_MEMORY = 2,        // the adapter object could not be allocated
};

class FcHbaMRA {
public:
    explicit FcHbaMRA(Logger& logger);
    FcHbaMRA(const FcHbaMRA&) = delete;
    FcHbaMRA& operator=(const FcHbaMRA&) = delete;
    virtual ~FcHbaMRA();

    // A new adapter for index 0, refreshed once; null (status 0) when there
    // is none, null with status 2 when it cannot be allocated.
    FcHbaAdapter* getFirstData(FcHbaAdapterStatusEnum& status);
    // The same for the index after `previous`; null, with the status left
    // as it was, after the last adapter.
    FcHbaAdapter* getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status);
    // Refreshes the adapter; its updateAll result.
    int getAdapterData(FcHbaAdapter* adapter);

private:
    FcHbaAdapter* _newAdapter(uint32_t index, FcHbaAdapterStatusEnum& status);

    Logger _logger;
    uint32_t _adapterCount;
    bool _holdsLibrary;
};
