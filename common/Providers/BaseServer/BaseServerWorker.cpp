// The base server's background worker, run by "PerformWork": the start-up
// events, heart beats, the last shutdown cause, POST errors and test events.
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "AutoMutex.h"
#include "PluginGlobals.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "VRKBaseServerProvider.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_BaseServerIndication.h"

namespace VRK {

namespace {
// Written once on the partitionable platform, after the operating system
// finished booting; while it exists the boot event is not sent again.
const char bootUpTimeFile[] = "/opt/qze/qze-vrk/os-start-up.txt";

// A boot at most this long ago counts as the one that just finished.
constexpr double RECENT_BOOT_SECONDS = 300.0;

// Returns 0 for a cause that has no event, which _backgroundWorker takes as nothing to send. 202
// is absent from the results because the worker uses it for POST errors.
int shutdownEvent(shutdownCauseEnum cause) {
    switch (static_cast<int>(cause)) {
        case 1:
            return 200;
        case 2:
            return 201;
        case 3:
            return 203;
        case 4:
            return 204;
        default:
            return 0;
    }
}
}  // namespace

// Sends event 4 for a recent boot, where that applies, ahead of event 1. The flag is set last, so
// if a send throws, the next worker run tries again.
void VRKBaseServerProvider::_sendStartupEvents(VRK_BaseServerIndication& sender,
                                               const CmpiCpp::CmpiContext& ctx) {
    if (VRKPhysloc::isKorrowind()) {
        _logger.info("IN BRISKO Section");
        const std::string file = sys::mapPath(bootUpTimeFile);
        struct stat info;
        if (stat(file.c_str(), &info) != 0) {
            // Without the hypervisor's start time there is no boot to report.
            if (!_lastBootUpTime.empty()) {
                const std::time_t bootTime =
                    CmpiCpp::makeCmpiDateTime(getBroker(), _lastBootUpTime).getTimeT();
                // A boot 200 seconds ago sends event 4, one 400 seconds ago does not; the file is
                // opened for writing either way.
                if (std::difftime(sys::now(), bootTime) <= RECENT_BOOT_SECONDS) {
                    VRK_BaseServerIndication::setOSBootTime(bootTime);
                    sender.send(4, "", _postErrorCodes, _postErrorMessages, ctx);
                }
            }
            // Created even when the boot time is unknown, since the test above looks at the file's
            // existence and not at its content.
            FILE* out = std::fopen(file.c_str(), "wb");
            if (!out) {
                _logger.info("Error opening File %s", bootUpTimeFile);
            } else {
                // An empty time counts as written without calling fwrite, which returns 0 for a
                // size of 0 and would look like a failure.
                const bool written = _lastBootUpTime.empty() ||
                                     std::fwrite(_lastBootUpTime.data(), _lastBootUpTime.size(), 1, out) == 1;
                if (written)
                    _logger.info("write operation sucessfull,BootUpTime: %s File name: %s",
                                 _lastBootUpTime.c_str(), bootUpTimeFile);
                else
                    _logger.info("write operation failed,BootUpTime: %s File name: %s",
                                 _lastBootUpTime.c_str(), bootUpTimeFile);
                std::fclose(out);
            }
        }
    }
    sender.send(1, "", _postErrorCodes, _postErrorMessages, ctx);
    _startupEventSent = true;
}

// Filling comes before the check, so it is requested even with indications off. In that case the
// pending causes and flags stay as they are for a later run, and the return value is 0 as well.
unsigned int VRKBaseServerProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    fillIfEmpty(ctx);
    _logger.info("::_backgroundWorker");
    if (!indicationsEnabled()) return 0;

    AutoMutex run(&_workerMutex);
    _logger.info("Creating BaseServerIndication object");
    VRK_BaseServerIndication sender(_logger, plugin::nameSpace);
    _logger.info("Done creating BaseServerIndication object");

    if (!_startupEventSent) _sendStartupEvents(sender, ctx);
    if (_heartbeatEnabled) sender.send(100, "", _postErrorCodes, _postErrorMessages, ctx);
    // Cleared after the send, so a cause goes out once but survives a send that throws. A cause
    // without an event is cleared too.
    if (_shutdownCause != SHUTDOWN_NONE) {
        const int event = shutdownEvent(_shutdownCause);
        if (event) sender.send(event, "", _postErrorCodes, _postErrorMessages, ctx);
        _shutdownCause = SHUTDOWN_NONE;
    }
    if (_postErrorOccurred) {
        // Cleared before the send, unlike the shutdown cause, so a send that throws is not
        // repeated.
        _postErrorOccurred = false;
        sender.send(202, "", _postErrorCodes, _postErrorMessages, ctx);
    }
    if (VRKUtil::TestIndicationsEnabled()) sender.send(101, "", _postErrorCodes, _postErrorMessages, ctx);

    // Taken last, so the earlier sends do not hold up SendTestIndication. The lock order is
    // _workerMutex, then _testEventMutex; nesting them the other way round elsewhere could
    // deadlock.
    AutoMutex testEvent(&_testEventMutex);
    if (_pendingTestEvent != 0) {
        const int event = _pendingTestEvent;
        _pendingTestEvent = 0;
        sender.send(event, "", _postErrorCodes, _postErrorMessages, ctx);
    }
    return 0;
}

}  // namespace VRK
