// The base server's status roll-up and "SendTestIndication".
#include "AddOpStatusInstanceResult.h"
#include "AutoMutex.h"
#include "ClassNameTables.h"
#include "VRKBaseServerProvider.h"

namespace VRK {

namespace {

// Two codes count as a missing argument, so the fallback in _sendTestIndication works whichever of
// them the lookup reports.
bool absent(const CmpiCpp::CmpiStatus& status) {
    return status.getRC() == CMPI_RC_ERR_NOT_FOUND || status.getRC() == CMPI_RC_ERR_NO_SUCH_PROPERTY;
}

bool mistyped(const CmpiCpp::CmpiStatus& status) {
    return status.getRC() == CMPI_RC_ERR_TYPE_MISMATCH || status.getRC() == CMPI_RC_ERR_INVALID_DATA_TYPE;
}

}  // namespace

// The lock covers both the roll-up and the delivery, so a PostStatus arriving meanwhile waits and
// the reply shows one consistent set of statuses. The collection delivers into the wrapper, not
// straight into the caller's result.
void VRKBaseServerProvider::_deliverComputerSystem(const CmpiCpp::CmpiContext& ctx,
                                                   const CmpiCpp::CmpiObjectPath& path,
                                                   const char** properties,
                                                   CmpiCpp::CmpiInstanceResult& result, bool get) {
    AutoMutex lock(&_statusMutex);
    AddOpStatusInstanceResult withStatus(result, rollUpStatus(_statuses), _lastStateChange);
    if (!get) {
        _collection.enumInstances(withStatus, ctx, path, properties);
    } else if (!_collection.getInstance(withStatus, ctx, path, properties)) {
        // The collection reports a miss by returning false; only a get turns that into an error
        // status.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
}

// Both arguments are read and the class name is checked before the map is touched, so a refused
// call leaves _statuses as it was. The lookup's own error is only logged; the caller gets
// CMPI_RC_ERR_INVALID_PARAMETER.
void VRKBaseServerProvider::_postStatus(const CmpiCpp::CmpiArgs& inArgs, CmpiCpp::CmpiMethodResult& result) {
    std::string className;
    try {
        className = static_cast<std::string>(inArgs.getArg("ClassName"));
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("Error fetching ClassName arg: %s", status.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName");
    }
    unsigned short status = 0;
    try {
        status = static_cast<unsigned short>(inArgs.getArg("Status"));
    } catch (const CmpiCpp::CmpiStatus& error) {
        _logger.error("Error fetching Status arg: %s", error.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "Status");
    }
    // Only the suite's own collections post; an entry is kept per class under
    // the class's own spelling, so the roll-up holds at most one per class.
    const char* postingClass = findClassName(PostingClassNames, className);
    if (!postingClass) {
        _logger.error("Refusing status update from unknown class %s", className.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "ClassName is not a posting class");
    }
    _logger.info("Received status update from %s -> %d", postingClass, status);
    {
        AutoMutex lock(&_statusMutex);
        // A repeated post overwrites: 2 followed by 6 from one class leaves just 6 for the
        // roll-up.
        _statuses[postingClass] = status;
        // Logged inside the lock because postedStatusText walks the map.
        _logger.info("Group status now %s", postedStatusText(_statuses).c_str());
    }
    result.deliver(0u);
}

// Only queues the event; _backgroundWorker sends it on a later run. With the one argument
// TestIndicationID = 102, the EventID lookup fails as absent, the second lookup yields 102, the
// range check passes and 102 goes into _pendingTestEvent.
void VRKBaseServerProvider::_sendTestIndication(const CmpiCpp::CmpiArgs& inArgs,
                                                CmpiCpp::CmpiMethodResult& result) {
    if (inArgs.getArgCount() != 1) {
        _logger.error("Incorrect number of arguments in SendTestEvent()");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    unsigned int eventId = 0;
    std::string message;
    try {
        eventId = static_cast<unsigned int>(inArgs.getArg("EventID"));
    } catch (const CmpiCpp::CmpiStatus& status) {
        // The second name is tried only when the first is missing; an EventID of the wrong type is
        // an error at once.
        if (absent(status)) {
            try {
                eventId = static_cast<unsigned int>(inArgs.getArg("TestIndicationID"));
            } catch (const CmpiCpp::CmpiStatus& other) {
                if (absent(other))
                    message = "TestIndicationID parameter not found in SendTestEvent()";
                else if (mistyped(other))
                    message = "Invalid type for TestIndicationID parameter in SendTestEvent()";
                else
                    message =
                        "Error getting TestIndicationID parameter in SendTestEvent(): " + other.getMsg();
            }
        } else if (mistyped(status)) {
            message = "Invalid type for EventID parameter in SendTestEvent()";
        } else {
            message = "Error getting EventID parameter in SendTestEvent(): " + status.getMsg();
        }
    }
    // A non-empty message marks failure, so each failing branch above has to set one.
    if (!message.empty()) {
        _logger.error("%s", message.c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, message);
    }
    // Rejecting values outside 101 to 103 also keeps 0 out of _pendingTestEvent, where it means
    // that no event waits.
    if (eventId < 101 || eventId > 103) {
        const char text[] = "Invalid value for EventID parameter in SendTestEvent()";
        _logger.error("%s", text);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, text);
    }
    AutoMutex lock(&_testEventMutex);
    // There is a single slot: until the worker empties it, further requests get 3 and the waiting
    // event stays.
    if (_pendingTestEvent == 0) {
        _pendingTestEvent = static_cast<int>(eventId);
        result.deliver(0u);
    } else {
        result.deliver(3u);
    }
}

}  // namespace VRK
