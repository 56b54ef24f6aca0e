// One management processor, with its "Included" flag for the collection's
// consolidated status and the poll of its security and health flags
// (events 5, 6 and 7).
//
// The record is refreshed in place by gets, status reads and the worker's
// poll, which may run on different threads: every refresh and the reads that
// follow it hold the instance's own mutex.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRA.h"

namespace VRK {

class VRK_ManagementProcessor : public CmpiManagedInstance {
public:
    VRK_ManagementProcessor(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                            const std::string& index, MPMRA* mra);
    ~VRK_ManagementProcessor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Position from 0, the processor's entry in the ROM event-filter flags.
    int getIndex() const;
    // Operational status and text for the collection (refreshes the
    // interface condition).
    void getOpStatus(int& status, std::string& text);
    // The worker's poll: sends events 5, 6 and 7 as the flags change.
    void checkStatusEvents(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    bool included() const { return _included.load(); }
    void setIncluded(bool value) { _included.store(value); }

private:
    CmpiCpp::CmpiObjectPath _path();
    void _addAddresses(CmpiCpp::CmpiInstance& instance);

    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    MPMRADataObject _data;
    std::string _index;
    MPMRA* _mra;
    uint16_t _loginThreshold = 0;
    bool _interfaceErrorReported = false;
    pthread_mutex_t _mutex;
};

}  // namespace VRK
