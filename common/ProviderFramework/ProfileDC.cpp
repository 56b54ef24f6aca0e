/*
 * Keeps a copy of the data-collection records and hands them out by position; until initialize has
 * run the table is empty, so getRecord returns 1 for every index.
 */
#include "ProfileDC.h"

#include "ProfileCatalogue.h"

namespace VRK {

ProfileDC::ProfileDC(Logger& logger) : _logger(logger) { _logger.appendLogSource(":ProfileDC"); }

ProfileDC::~ProfileDC() = default;

int ProfileDC::initialize() {
    _records = builtInDataCollections();
    return 0;
}

long ProfileDC::getNumRecords() const { return static_cast<long>(_records.size()); }

int ProfileDC::getRecord(long index, PRPDCRec& record) const {
    if (index < 0 || index >= getNumRecords()) return 1;
    record = _records[static_cast<std::size_t>(index)];
    return 0;
}

}  // namespace VRK
