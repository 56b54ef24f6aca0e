// Test helper: PCI functions written into a scratch server the way the PCI
// inventory reads them (the install directory's "pcilist.txt" and a
// 64-byte configuration header per function under "proc/bus/pci").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "TempServer.h"

namespace vrktest {

struct PciFunction {
    int bus = 0, device = 0, function = 0;
    int classCode = 0, subClass = 0, progIf = 0;
    int vendor = 0x1EF7, deviceId = 0x0001, revision = 1;
    int subsystemVendor = 0x1EF7, subsystemId = 0x0001;
};

inline std::string pciAddress(const PciFunction& f) {
    char text[16];
    std::snprintf(text, sizeof text, "0000:%02x:%02x.%x", f.bus, f.device, f.function);
    return text;
}

// Replaces the server's PCI list with these functions, in order.
inline void writePciFunctions(const vrksim::TempServer& server, const std::vector<PciFunction>& functions) {
    std::string list;
    for (const PciFunction& f : functions) {
        const std::string address = pciAddress(f);
        list += address + "\n   Address: " + address + "\n\n";
        std::string header(64, '\0');
        auto put16 = [&](std::size_t at, int v) {
            header[at] = static_cast<char>(v & 0xFF);
            header[at + 1] = static_cast<char>((v >> 8) & 0xFF);
        };
        put16(0x00, f.vendor);
        put16(0x02, f.deviceId);
        header[0x08] = static_cast<char>(f.revision);
        header[0x09] = static_cast<char>(f.progIf);
        header[0x0A] = static_cast<char>(f.subClass);
        header[0x0B] = static_cast<char>(f.classCode);
        put16(0x2C, f.subsystemVendor);
        put16(0x2E, f.subsystemId);
        char path[64];
        std::snprintf(path, sizeof path, "proc/bus/pci/%02x/%02x.%x", f.bus, f.device, f.function);
        server.write(path, header);
    }
    server.write("opt/qze/qze-vrk/pcilist.txt", list);
}

}  // namespace vrktest
