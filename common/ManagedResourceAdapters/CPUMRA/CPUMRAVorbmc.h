// The processor adapter over SMBIOS and the BMC's management log.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "CPUMRA.h"
#include "CPUMRADataObject.h"
#include "Logger.h"

class CPUMRAVorbmc : public CPUMRA {
public:
    // Log source + ":CPUMRA"; reads SMBIOS at once.
    explicit CPUMRAVorbmc(Logger& logger);
    ~CPUMRAVorbmc() override = default;

    // The first call of the process reads the management log; its marks are
    // applied to the records of this and of every later adapter.
    int getFirstData(bool force, CPUMRADataObject& data) override;
    int getNextData(bool force, CPUMRADataObject& data) override;
    int commitSet(CPUMRADataObject& data) override;

private:
    void _initialize();
    void _updateCPUStatus();

    std::vector<CPUMRADataObject> _cpus;
    Logger _logger;
    std::uint32_t _cursor = 0;
};
