// The event catalogue of one indication class on this host: the records of
// that class from the record set the machine type selects, or a single
// placeholder record when the set does not name the class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IndDBRec.h"
#include "Logger.h"

namespace VRK {

class IndicationDB {
public:
    IndicationDB(Logger& logger, const std::string& className);
    ~IndicationDB();
    IndicationDB(const IndicationDB&) = delete;
    IndicationDB& operator=(const IndicationDB&) = delete;

    // Appends a copy of the record.
    void make(const IndDBRec& record);
    // 0: the first record with this event id was copied into `record`;
    // 4: there is none, and `record` is unchanged.
    int getRecord(int32_t eventId, IndDBRec& record);

private:
    std::vector<IndDBRec> _records;
    Logger _logger;
};

}  // namespace VRK
