// Blade-enclosure data library: tells whether the server is a blade (and a
// QV server) and names its enclosure and rack.  The library is an outside
// component; this header declares what the alert indications call of it.
#pragma once

#include <string>

#include "Logger.h"

// What getEnclosureData found.  Each text getter returns 0 when it has
// filled its argument.
class BladeMRADataObject {
public:
    explicit BladeMRADataObject(Logger& logger);
    virtual ~BladeMRADataObject();

    bool isBlade();
    bool isQVServer();
    int getEnclosureName(std::string& name);
    int getRackName(std::string& name);
    int getRackUUID(std::string& uuid);

private:
    friend class BladeMRA;

    Logger _logger;
    bool _filled = false;
    bool _isBlade = false;
    bool _isQVServer = false;
    std::string _enclosureName;
    std::string _rackName;
    std::string _rackUUID;
};

class BladeMRA {
public:
    explicit BladeMRA(Logger& logger);
    virtual ~BladeMRA();

    // Fills the data object; 0 on success.
    virtual int getEnclosureData(BladeMRADataObject* data);

private:
    Logger _logger;
};

// A new enclosure reader, owned by the caller; null when none can be made.
BladeMRA* BladeMRAFactory(Logger& logger);
