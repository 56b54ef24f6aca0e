// The computer-system data library of x86 servers: SMBIOS, uname, the BMC's
// management log and ROM variables, the compatibility flag file.
#pragma once

#include <cstddef>
#include <vector>

#include "ComputerSystemMRA.h"

struct BMC_handle;

class ComputerSystemMRAx86 : public ComputerSystemMRA {
public:
    explicit ComputerSystemMRAx86(Logger& logger);
    ~ComputerSystemMRAx86() override;

    int getFirstData(bool forceGet, ComputerSystemMRADataObject& data) override;
    int getFirstBladeData(bool forceGet, ComputerSystemChassisMRADataObject& data) override;
    int getNextBladeData(bool forceGet, ComputerSystemChassisMRADataObject& data) override;
    int updateSolutionInfo(ComputerSystemMRADataObject& data) override;
    bool is_TMQ() override;

private:
    void _readSmBios(ComputerSystemMRADataObject& data);
    void _readManagementLog(BMC_handle* handle, ComputerSystemMRADataObject& data);
    void _loadBlades();

    std::vector<ComputerSystemChassisMRADataObject> _blades;
    bool _bladesLoaded = false;
    std::size_t _nextBlade = 0;
};
