// The built-in catalogue of the suite's data collections.
#pragma once

#include <vector>

#include "Logger.h"
#include "PRPDCRec.h"

namespace VRK {

class ProfileDC {
public:
    explicit ProfileDC(Logger& logger);
    ~ProfileDC();

    // Loads the catalogue's 18 records.  0.
    int initialize();
    long getNumRecords() const;
    // Copies the record at `index`; 0, or non-zero when `index` is out of range.
    int getRecord(long index, PRPDCRec& record) const;

private:
    Logger _logger;
    std::vector<PRPDCRec> _records;
};

}  // namespace VRK
