// System ROM firmware data library: one entry per ROM image, the active one
// first, then the redundant one when SMBIOS reports it present.  Built once
// by sfwMRAFactory; the caller deletes it.
#pragma once

#include <cstddef>
#include <vector>

#include "Logger.h"
#include "SFWMRADataObject.h"

class SFWMRA {
public:
    explicit SFWMRA(Logger& logger);
    virtual ~SFWMRA() = default;

    // 0 with the first / next entry; 2 when none is left (getFirstData then
    // logs "Array of SFWs is empty"); 3 for a null object.
    virtual int getFirstData(SFWMRADataObject* data);
    virtual int getNextData(SFWMRADataObject* data);

private:
    Logger _logger;
    std::vector<SFWMRADataObject> _images;
    std::size_t _next = 0;
};

SFWMRA* sfwMRAFactory(Logger& logger);
