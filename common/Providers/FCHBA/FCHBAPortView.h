// Common part of the classes that publish one Fibre Channel port (the FC
// port, its statistics, its SCSI protocol endpoint and controller).
//
// A refresh of the adapter rebuilds its port list without the ports whose
// attributes it could not read, so a port is found by the world-wide name
// it had when the instance was made, not by its position.  While a refresh
// leaves it out, port() is null: the instance then publishes no port data,
// and its keys use the kept name.
#pragma once

#include <cstdint>
#include <string>

#include "CmpiManagedInstance.h"
#include "FcHbaAdapter.h"
#include "Logger.h"

namespace VRK {

class FCHBAPortView : public CmpiManagedInstance {
public:
    ~FCHBAPortView() override;
    CmpiCpp::CmpiName getClassName() override;

    FcHbaAdapter* adapter() const { return _adapter; }
    // The port in the adapter's list now, or null.
    const FcHbaPort* port() const;
    // The port's world-wide name text ("10:00:..."), as kept.
    const std::string& portName() const { return _portName; }
    // "QZX:" node WWN "-" port WWN.
    std::string nodePortName() const;

protected:
    // Copies the logger (its source gains ":" and the class name), logs
    // "cxtor()" and keeps the world-wide name of entry `portIndex` of the
    // adapter's port list.
    FCHBAPortView(Logger& logger, const std::string& nameSpace, const std::string& className,
                  FcHbaAdapter* adapter, unsigned int portIndex);

    CmpiCpp::CmpiObjectPath newPath() const;

    std::string _nameSpace;
    Logger _logger;
    FcHbaAdapter* _adapter;

private:
    std::string _className;
    uint8_t _portWWN[8] = {};
    std::string _portName;
};

}  // namespace VRK
