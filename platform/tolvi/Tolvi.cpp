// Stand-in of the adapter-access library: finds the adapter of
// <root>/sim/fc.json whose "libraryPath" and vendor handle match, and gives
// its "pci" address (described in sim/README.md).
#include <cstdio>
#include <string>

#include "FcSim.h"
#include "VRKTolvi.h"

namespace {

// Answers an adapter lookup from the simulated server's data instead of from hardware. A call is
// recorded first, then a missing path or an injected fault ends it, and after that the adapter
// list is searched in order. Each way out goes through one helper that cuts the text to the
// message buffer and hands back the result code, so a null message pointer is accepted throughout.
int answer(char* message, int rc, const std::string& text) {
    if (message != nullptr) std::snprintf(message, TOLVI_MESSAGE_SIZE, "%s", text.c_str());
    return rc;
}

}  // namespace

extern "C" int getTolviPCIInfo(const char* libraryPath, uint16_t vendorHandle, uint32_t* value, uint8_t* bus,
                               uint8_t* devfn, uint8_t* segment, char* message) {
    const std::string path = libraryPath != nullptr ? libraryPath : "";
    vrksim::record("tolvi.getTolviPCIInfo",
                   (libraryPath != nullptr ? path : "(null)") + " " + std::to_string(vendorHandle));
    if (libraryPath == nullptr) return answer(message, 1, "no vendor library path given");
    // An injected fault comes before the search. One with rc 0 still returns 1, because 0 would
    // mean success.
    if (auto f = vrksim::checkFault("tolvi.getTolviPCIInfo")) {
        const std::string text = f->data.is_object() ? fcsim::text(f->data, "message") : std::string();
        return answer(message, f->rc != 0 ? f->rc : 1, text.empty() ? "adapter access failed" : text);
    }
    // Keeps the list alive while `all` refers into it.
    const auto held = fcsim::adapters();
    const fcsim::json& all = *held;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (fcsim::libraryPath(all[i]) != path || fcsim::vendorHandle(all[i], i) != vendorHandle) continue;
        auto pci = fcsim::pciAddress(all[i]);
        if (!pci) return answer(message, 2, "adapter " + fcsim::text(all[i], "name") + " has no PCI address");
        // Checked before the first output is written, so a failing call leaves the address
        // untouched; value may be null.
        if (bus == nullptr || devfn == nullptr || segment == nullptr)
            return answer(message, 3, "no room for the address");
        *segment = pci->segment;
        *bus = pci->bus;
        *devfn = static_cast<uint8_t>(pci->device << 3 | pci->function);
        if (value != nullptr) *value = static_cast<uint32_t>(i);
        char text[64];
        std::snprintf(text, sizeof text, "%04x:%02x:%02x.%x", pci->segment, pci->bus, pci->device,
                      pci->function);
        return answer(message, 0, "adapter " + fcsim::text(all[i], "name") + " at " + text);
    }
    char handle[16];
    std::snprintf(handle, sizeof handle, "0x%04x", vendorHandle);
    return answer(message, 4, std::string("no adapter with handle ") + handle + " in " + path);
}
