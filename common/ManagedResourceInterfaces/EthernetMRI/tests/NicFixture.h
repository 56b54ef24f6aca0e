// A scripted server for the interface layer's tests: PCI functions (the
// install directory's list and their configuration headers), entries of the
// vmkernel driver directory, the SMBIOS slots that place functions, and the
// simulated interfaces of sim/nics.json.
#pragma once

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimState.h"
#include "SmBiosImage.h"
#include "TempServer.h"

namespace nictest {

using json = nlohmann::json;

// One simulated interface of sim/nics.json with plausible values.
inline json nic(const std::string& name, const std::string& family, const std::string& pci) {
    const std::string driver = family == "legacy" ? "igb" : family;
    return json{{"name", name},
                {"family", family},
                {"pci", pci},
                {"driver", driver},
                {"driverVersion", "1.2.3"},
                {"firmwareVersion", "4.5.6"},
                {"link", true},
                {"speed", 1000},
                {"duplex", "full"},
                {"connector", 0},
                {"autoneg", true},
                {"wolSupported", 0x21},
                {"wolEnabled", 0x20},
                {"mac", "02:00:00:00:00:01"},
                {"permanentMac", "02:00:00:00:00:01"},
                {"sampleInterval", 7},
                {"counters", json::array()}};
}

class NicServer : public vrksim::TempServer {
public:
    NicServer() : vrksim::TempServer("") {}

    // A PCI function of the inventory: its list entry and a 64-byte
    // configuration header with the vendor and device ids.
    void function(int bus, int device, int fn, int vendor, int deviceId,
                  const std::string& vmkernelName = "") {
        char address[16];
        std::snprintf(address, sizeof address, "0000:%02x:%02x.%x", bus, device, fn);
        _list += std::string(address) + "\n   Address: " + address + "\n";
        if (!vmkernelName.empty()) _list += "   VMkernel Name: " + vmkernelName + "\n";
        _list += "\n";
        std::string header(64, '\0');
        header[0] = static_cast<char>(vendor & 0xFF);
        header[1] = static_cast<char>(vendor >> 8);
        header[2] = static_cast<char>(deviceId & 0xFF);
        header[3] = static_cast<char>(deviceId >> 8);
        header[0x0B] = 0x02;  // network controller
        char file[32];
        std::snprintf(file, sizeof file, "proc/bus/pci/%02x/%02x.%x", bus, device, fn);
        write(file, header);
        write("opt/qze/qze-vrk/pcilist.txt", _list);
    }
    // A further port of a function, as the NIC list names it.
    void nicListPort(const std::string& name, const std::string& address) {
        _nicList += name + "  " + address + "  nmlx4_en\n";
        write("opt/qze/qze-vrk/niclist.txt",
              "Name    PCI Device    Driver\n------  ------------  --------\n" + _nicList);
    }
    // An entry of the vmkernel driver directory on disk.
    void driverEntry(const std::string& name) { write("vmfs/devices/char/vmkdriver/" + name, ""); }

    // An SMBIOS table with the system family and the given slots.
    struct Slot {
        std::string designation;
        int id;
        int bus;
        int device;
    };
    void smbios(const std::string& family, const std::vector<Slot>& slots) {
        std::vector<smbiostest::Structure> s{smbiostest::systemRecord(family)};
        uint16_t handle = 0x0900;
        for (const Slot& slot : slots) {
            smbiostest::Structure r(9, handle++);
            r.s(slot.designation).b(0xB6).b(0x0D).b(4).b(4).w(static_cast<uint16_t>(slot.id)).b(0x04).b(0x01);
            r.w(0).b(static_cast<uint8_t>(slot.bus)).b(static_cast<uint8_t>(slot.device << 3));
            s.push_back(r);
        }
        const auto img = smbiostest::image(s);
        write("vmfs/devices/char/mem/smbios", std::string(img.begin(), img.end()));
    }

    void nics(const json& interfaces) { vrksim::store("nics", json{{"interfaces", interfaces}}); }

private:
    std::string _list;
    std::string _nicList;
};

}  // namespace nictest
