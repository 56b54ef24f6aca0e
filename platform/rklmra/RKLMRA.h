// Management-log data library: reads the server's management log entry by
// entry and carries out its maintenance (clear, repair).  The library is an
// outside component; this header declares what the management-log provider
// calls of it.
#pragma once

#include <string>

#include "Logger.h"

// One entry of the management log.  Each getter returns 0 when it has filled
// its out-parameter, any other value when the entry has no such value.
class RKLMRADataObject {
public:
    virtual ~RKLMRADataObject() = default;
    virtual int getRawData(std::string& raw) = 0;   // raw bytes, may hold NUL
    virtual int getCreationTime(int& seconds) = 0;  // seconds since 1970
    virtual int getUpdateTime(int& seconds) = 0;    // seconds since 1970
    virtual int getOccurrenceCount(int& count) = 0;
    virtual int getSeverity(int& severity) = 0;
    virtual int getRecordID(std::string& id) = 0;
    virtual int getDescription(std::string& text) = 0;
};

// A reader of the log.  Each getter returns 0 when it has stored a new data
// object (owned by the caller) for the first or next entry; any other value
// means no entry is left or reading failed.
class RKLMRA {
public:
    virtual ~RKLMRA() = default;
    virtual int getFirstData(RKLMRADataObject*& entry) = 0;
    virtual int getNextData(RKLMRADataObject*& entry) = 0;
};

// A new log reader, owned by the caller; null when none can be made.
RKLMRA* RKLMRAFactory(Logger& logger);

// The log's maintenance operations, made for one method call.
class RKLMRALog {
public:
    explicit RKLMRALog(Logger& logger);
    ~RKLMRALog();
    RKLMRALog(const RKLMRALog&) = delete;
    RKLMRALog& operator=(const RKLMRALog&) = delete;

    // Each returns 0 when the log was changed as asked.
    int performClearLog();
    int performRepairLog(RKLMRA* reader);
    int performRepairEntry(int entryNumber);

private:
    Logger _logger;
};
