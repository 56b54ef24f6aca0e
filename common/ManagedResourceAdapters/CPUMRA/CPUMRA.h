// The processor data library (libVRKCPUMRA): one record per populated
// processor package, read from SMBIOS when the adapter is made, with the
// failure marks of the management log.
//
//   CPUMRA* cpus = cpuMRAFactory(logger);     // owned by the caller
//   CPUMRADataObject record(logger);
//   for (int rc = cpus->getFirstData(false, record); rc == 0; rc = cpus->getNextData(false, record))
//       ...;
//   delete cpus;
#pragma once

#include "CPUMRADataObject.h"
#include "Logger.h"

class CPUMRA {
public:
    CPUMRA() {}
    virtual ~CPUMRA() = default;
    CPUMRA(const CPUMRA&) = delete;
    CPUMRA& operator=(const CPUMRA&) = delete;

    // 0 with the first record copied into `data` (the read cursor then
    // stands at 1); 2 when there is no record.  The flag is not used.
    virtual int getFirstData(bool force, CPUMRADataObject& data) = 0;
    // 0 with the record at the cursor, which then advances; 2 past the end.
    virtual int getNextData(bool force, CPUMRADataObject& data) = 0;
    // Records are read-only: 0, nothing changes.
    virtual int commitSet(CPUMRADataObject& data) = 0;
};

// A new adapter (CPUMRAVorbmc) that has read the SMBIOS processor, OEM
// processor, version-indicator and cache records.  Never null.
CPUMRA* cpuMRAFactory(Logger& logger);
