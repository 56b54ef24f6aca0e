// The SATA and IDE controller list: the server's mass-storage functions of
// PCI subclass 06h (SATA) and 01h (IDE), taken from the PCI inventory, with
// questions answered by position in the list.  No deliverable of the suite
// loads this library; it has no thread and no lock.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "Logger.h"

// Controller types.
enum { SATA_CNTRL_TYPE_SATA = 1, SATA_CNTRL_TYPE_IDE = 2 };

// One PCI function that is a SATA or IDE controller (a value).
struct SATA_CNTRL {
    int32_t bus = 0;
    int32_t device = 0;
    int32_t function = 0;
    int32_t deviceID = 0;
    int32_t vendorID = 0;
    int32_t revisionID = 0;
    int32_t subsystemID = 0;
    int32_t subsystemVendorID = 0;
    std::string vendorName;
    std::string productName;  // the controller's model
    std::string revision;
    int32_t slotNumber = 0;
    int32_t slotType = 0;
    int32_t embeddedID = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t controllerType = 0;  // SATA_CNTRL_TYPE_*
};

// "VRKSATAMRA": the logger of the PCI inventory that GetPCICntrlInfo builds.
extern Logger gSataMRALog;

// Appends one record per SATA or IDE controller of the PCI inventory, in
// inventory order; returns how many it appended.
int GetPCICntrlInfo(std::vector<SATA_CNTRL>& list);

class sataMRA {
public:
    explicit sataMRA(Logger& logger);
    ~sataMRA();

    // Lists the controllers afresh: 0 when there is at least one, 3 when none.
    int Create_sata_list();
    // The number of controllers (valid positions are 0 to the count - 1); 0.
    int getSATAControllerIndex(int& count);
    // Each answers for the controller at a position: 0, or -1 (nothing read)
    // for a position outside the list.
    int getSATADeviceID(int position, int& deviceID);
    int getSATAControllerModel(int position, std::string& model);
    int getSATAControllerType(int position, int& type);

private:
    const SATA_CNTRL* at(int position) const;

    Logger _logger;
    std::vector<SATA_CNTRL> _controllers;
    int32_t _count = 0;
};
