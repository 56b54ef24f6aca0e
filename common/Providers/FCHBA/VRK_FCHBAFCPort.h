// One Fibre Channel port, with its link-state watch: each check of the
// background worker refreshes the adapter and reports a port found link
// down or in error at its first check, and every later change of state,
// as an alert indication with an SNMP trap.  It also carries the port's
// inclusion flag, which decides whether the port counts in the consolidated
// status and whether its changes are reported.
#pragma once

#include <string>

#include "FCHBAPortView.h"

namespace VRK {

class VRK_FCHBAFCPort : public FCHBAPortView {
public:
    VRK_FCHBAFCPort(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter, int controllerNumber,
                    unsigned int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    // Refreshes the adapter first.
    CmpiCpp::CmpiInstance getInstance() override;

    // One link-state check (refreshes the adapter); sends only while
    // `indicationsEnabled`.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    // The status and its text from the port state of the last refresh (no
    // refresh); 0 "Unknown" while the adapter does not report the port.
    unsigned short getOperationalStatus(std::string& text) const;
    // The index of the port's flag in the Fibre Channel event filter: the
    // controller number minus 1.
    int getFilterIndex() const { return _controllerNumber - 1; }
    void getDescription(std::string& text, unsigned short portNumber) const;

    bool included() const { return _included; }
    void setIncluded(bool included) { _included = included; }

private:
    void _send(unsigned int event, const FcHbaPort& port, const CmpiCpp::CmpiContext& context);

    int _controllerNumber;
    bool _included = true;
    unsigned int _lastPortState = HBA_PORTSTATE_UNKNOWN;
    bool _firstPoll = true;
};

}  // namespace VRK
