// The slot (bay) of one power supply: its number and a status that is
// always OK.  It stays visible while its supply is absent.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PowerSupplyMRA.h"

namespace VRK {

class VRK_PowerSupplySlot : public CmpiManagedInstance {
public:
    VRK_PowerSupplySlot(Logger& logger, const std::string& nameSpace, int index,
                        const PowerSupplyMRADataObject& data);
    ~VRK_PowerSupplySlot() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The slot number of a location text: its leading decimal number (after
    // blanks and a sign, as atoi reads it), 0 for a text that does not start
    // with one, kept to its low 16 bits.  Texts whose value exceeds the int
    // range keep the low 16 bits of the clamped value.
    static unsigned short numberOf(const std::string& text);

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    PowerSupplyMRADataObject _data;
};

}  // namespace VRK
