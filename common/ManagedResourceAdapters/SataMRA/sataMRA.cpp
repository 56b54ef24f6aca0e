#include "sataMRA.h"

#include "PCIMRI.h"

Logger gSataMRALog("VRKSATAMRA");

int GetPCICntrlInfo(std::vector<SATA_CNTRL>& list) {
    PCIMRI pci(gSataMRALog);
    int appended = 0;
    for (const PCIDevice& d : pci.pciDevices) {
        if (d.classCode != 0x01 || (d.subClassCode != 0x06 && d.subClassCode != 0x01)) continue;
        SATA_CNTRL c;
        c.bus = d.busNum;
        c.device = d.deviceNum;
        c.function = d.functionNum;
        c.deviceID = d.deviceID;
        c.vendorID = d.vendorID;
        c.revisionID = d.revisionID;
        c.subsystemID = d.subsystemID;
        c.subsystemVendorID = d.subsystemVendorID;
        c.vendorName = d.vendorName;
        c.productName = d.productName;
        c.revision = d.revision;
        c.slotNumber = d.slotNumber;
        c.slotType = d.slotType;
        c.embeddedID = d.embeddedID;
        c.controllerType = d.subClassCode == 0x06 ? SATA_CNTRL_TYPE_SATA : SATA_CNTRL_TYPE_IDE;
        list.push_back(c);
        ++appended;
    }
    return appended;
}

sataMRA::sataMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":sataMRA");
    _logger.info("cxtor()");
}

sataMRA::~sataMRA() { _logger.info("dxtor()"); }

int sataMRA::Create_sata_list() {
    _logger.info("Create_sata_list()");
    // A second call lists the controllers again instead of adding copies.
    _controllers.clear();
    _count = GetPCICntrlInfo(_controllers);
    return _count > 0 ? 0 : 3;
}

int sataMRA::getSATAControllerIndex(int& count) {
    count = _count;
    return 0;
}

const SATA_CNTRL* sataMRA::at(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= _controllers.size()) return nullptr;
    return &_controllers[static_cast<std::size_t>(position)];
}

int sataMRA::getSATADeviceID(int position, int& deviceID) {
    const SATA_CNTRL* c = at(position);
    if (!c) return -1;
    deviceID = c->deviceID;
    return 0;
}

int sataMRA::getSATAControllerModel(int position, std::string& model) {
    const SATA_CNTRL* c = at(position);
    if (!c) return -1;
    model = c->productName;
    return 0;
}

int sataMRA::getSATAControllerType(int position, int& type) {
    const SATA_CNTRL* c = at(position);
    if (!c) return -1;
    type = c->controllerType;
    return 0;
}
