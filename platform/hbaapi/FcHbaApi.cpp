// Stand-in of the Common HBA API library, driven by the simulated server's
// <root>/sim/fc.json (described in sim/README.md).
//
// Handles carry an open sequence number in their high 16 bits and the
// adapter's vendor handle in the low 16 bits, so every open gives a new
// handle and the adapter-access library can find the adapter from the low
// half.  Calls made while the library is not loaded, and calls on a handle
// that is not open, fail and are recorded as "hbaapi.misuse".
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "FcHbaApiControl.h"
#include "FcSim.h"
#include "Hex.h"
#include "LastingObject.h"
#include "VRKFcHbaApi.h"

using fcsim::json;

namespace {

// State shared by all entry points. The mutex guards every member and is not recursive, so code
// that holds it must not call isLoaded, adapterOf, callHook or another entry point.
struct Library {
    std::mutex mutex;
    bool loaded = false;
    uint32_t sequence = 0;
    // The index refers to the adapter list as it was at the open. The document can change
    // afterwards, so the attribute and statistics calls compare it with the current size before
    // using it.
    std::map<HBA_HANDLE, std::size_t> open;  // handle -> adapter index
    hbasim::CallHook hook;
};

Library& library() {
    static Library* l = VRK::sys::lasting(new Library);  // outlives every caller's static destructors
    return *l;
}

// These are both the member names looked up under a port's "counters" and the order in which
// HBA_GetPortStatistics lays the values into the result. Moving a name puts its value into another
// field without any compile error.
const char* const kCounterNames[15] = {"SecondsSinceLastReset",
                                       "TxFrames",
                                       "TxWords",
                                       "RxFrames",
                                       "RxWords",
                                       "LIPCount",
                                       "NOSCount",
                                       "ErrorFrames",
                                       "DumpedFrames",
                                       "LinkFailureCount",
                                       "LossOfSyncCount",
                                       "LossOfSignalCount",
                                       "PrimitiveSeqProtocolErrCount",
                                       "InvalidTxWordCount",
                                       "InvalidCRCCount"};

// The longest result is "0x" and eight digits plus the terminator, 11 bytes, so the buffer cannot
// cut it short.
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%" PRIx32, v);
    return b;
}

// Called with the library mutex held by several callers, so it must not take that mutex itself.
void misuse(const std::string& function, const std::string& why) {
    vrksim::record("hbaapi.misuse", function + ": " + why);
}

// A fault on the call, on the call for one adapter ("[a]") or for one port
// ("[p]" and "[a:p]").
std::optional<vrksim::Fault> fault(const std::string& function, std::optional<std::size_t> adapter,
                                   std::optional<uint32_t> port = std::nullopt) {
    // The names go from general to specific and a later hit replaces an earlier one. For
    // HBA_GetPortStatistics on adapter 1, port 0, the order is the bare function name, then "[0]",
    // then "[1:0]".
    const std::string base = "hbaapi." + function;
    std::optional<vrksim::Fault> hit = vrksim::checkFault(base);
    if (port) {
        // When a port is given, a single number in brackets means the port on whichever adapter. A
        // fault for one adapter then needs the "[a:p]" form.
        if (auto f = vrksim::checkFault(base + "[" + std::to_string(*port) + "]")) hit = f;
        if (adapter)
            if (auto f = vrksim::checkFault(base + "[" + std::to_string(*adapter) + ":" +
                                            std::to_string(*port) + "]"))
                hit = f;
    } else if (adapter) {
        if (auto f = vrksim::checkFault(base + "[" + std::to_string(*adapter) + "]")) hit = f;
    }
    return hit;
}

// A code of zero or below becomes the general error, so an injected fault cannot come back as
// HBA_STATUS_OK, which is 0.
HBA_STATUS failure(const vrksim::Fault& f) {
    return f.rc > 0 ? static_cast<HBA_STATUS>(f.rc) : HBA_STATUS_ERROR;
}

// The lock is released on return, so the answer describes that moment only; another thread may
// free the library right after.
bool isLoaded(const char* function) {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.loaded) misuse(function, "library not loaded");
    return l.loaded;
}

void callHook(const char* function, std::size_t adapter) {
    hbasim::CallHook hook;
    {
        Library& l = library();
        std::lock_guard<std::mutex> lock(l.mutex);
        // The hook is copied under the lock and run after it is released. A hook can therefore
        // call back into this API or replace itself; with the lock held, either would deadlock.
        hook = l.hook;
    }
    if (hook) hook(function, adapter);
}

// The adapter behind an open handle, recording a call on a handle that is
// not open.
std::optional<std::size_t> adapterOf(const char* function, HBA_HANDLE handle) {
    // Returns the index by value, so nothing points into the map once the lock is gone. The loaded
    // test comes first, so a call after HBA_FreeLibrary is recorded as "library not loaded"
    // whatever its handle.
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.loaded) {
        misuse(function, "library not loaded");
        return std::nullopt;
    }
    auto it = l.open.find(handle);
    if (it == l.open.end()) {
        misuse(function, "handle " + hex(handle) + " is not open");
        return std::nullopt;
    }
    return it->second;
}

// Leaves all zeros when the member is missing, is not valid hex or does not give exactly as many
// bytes as the name holds; a wrong length is not padded or cut.
void wwnOf(const json& object, const char* member, HBA_WWN& wwn) {
    std::memset(&wwn, 0, sizeof wwn);
    auto bytes = vrksim::fromHex(fcsim::text(object, member));
    if (bytes && bytes->size() == sizeof wwn.wwn) std::memcpy(wwn.wwn, bytes->data(), sizeof wwn.wwn);
}

void textOf(const json& object, const char* member, char* field, std::size_t size) {
    fcsim::copyText(field, size, fcsim::text(object, member), fcsim::unterminated(object, member));
}

// Gives a null value when the adapter has no port array or the index is past its end; callers
// detect this with is_object(). The port is returned as a copy, so it does not depend on the
// adapter list staying alive.
json portOf(const json& adapter, uint32_t port) {
    auto it = adapter.find("ports");
    if (it == adapter.end() || !it->is_array() || port >= it->size()) return json();
    return (*it)[port];
}

}  // namespace

namespace hbasim {

// A call that has already copied the old hook may still run it after this returns.
void setCallHook(CallHook hook) {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.hook = std::move(hook);
}

bool loaded() {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.loaded;
}

}  // namespace hbasim

extern "C" {

HBA_UINT32 HBA_GetVersion(void) {
    vrksim::record("hbaapi.HBA_GetVersion", "");
    // Answers whether or not the library is loaded. The temporary document pointer lives until the
    // end of the full expression, so the reference passed to number() stays valid.
    return static_cast<HBA_UINT32>(fcsim::number(*vrksim::view("fc"), "version", 2));
}

HBA_STATUS HBA_LoadLibrary(void) {
    vrksim::record("hbaapi.HBA_LoadLibrary", "");
    // Tested before any state changes: an injected failure leaves the library unloaded and nothing
    // counted as open.
    if (auto f = fault("HBA_LoadLibrary", std::nullopt)) return failure(*f);
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    // A second load is refused and not counted, so one HBA_FreeLibrary is enough to balance the
    // count.
    if (l.loaded) return HBA_STATUS_ERROR;  // already loaded
    l.loaded = true;
    vrksim::countOpen("hbaapi.library");
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_FreeLibrary(void) {
    vrksim::record("hbaapi.HBA_FreeLibrary", "");
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.loaded) {
        misuse("HBA_FreeLibrary", "library not loaded");
        return HBA_STATUS_ERROR;
    }
    l.loaded = false;
    vrksim::countClose("hbaapi.library");
    return HBA_STATUS_OK;
}

HBA_UINT32 HBA_GetNumberOfAdapters(void) {
    vrksim::record("hbaapi.HBA_GetNumberOfAdapters", "");
    // An unloaded library gives 0, the same answer as a server without adapters; only the misuse
    // record tells them apart.
    if (!isLoaded("HBA_GetNumberOfAdapters")) return 0;
    return static_cast<HBA_UINT32>(fcsim::adapters()->size());
}

HBA_STATUS HBA_GetAdapterName(HBA_UINT32 adapterIndex, char* adapterName) {
    vrksim::record("hbaapi.HBA_GetAdapterName", std::to_string(adapterIndex));
    if (!isLoaded("HBA_GetAdapterName")) return HBA_STATUS_ERROR;
    // The hook and the fault check run before the index is checked, so a hook can be given an
    // index beyond the last adapter.
    callHook("HBA_GetAdapterName", adapterIndex);
    if (auto f = fault("HBA_GetAdapterName", adapterIndex)) return failure(*f);
    // Keeps this version of the list alive while `all` refers into it, even if the document is
    // replaced during the call.
    const auto held = fcsim::adapters();
    const json& all = *held;
    if (adapterIndex >= all.size()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    if (adapterName == nullptr) return HBA_STATUS_ERROR_ARG;
    // The buffer's length cannot be checked here; the caller must provide HBA_ADAPTER_NAME_SIZE
    // bytes.
    textOf(all[adapterIndex], "name", adapterName, HBA_ADAPTER_NAME_SIZE);
    return HBA_STATUS_OK;
}

HBA_HANDLE HBA_OpenAdapter(char* adapterName) {
    const std::string name = adapterName != nullptr ? adapterName : "";
    vrksim::record("hbaapi.HBA_OpenAdapter", name);
    if (!isLoaded("HBA_OpenAdapter")) return 0;
    const auto held = fcsim::adapters();
    const json& all = *held;
    std::size_t index = 0;
    // Only the first HBA_ADAPTER_NAME_SIZE characters of the document's name are compared. If two
    // adapters share a name, the one listed first is opened.
    while (index < all.size() && fcsim::text(all[index], "name").substr(0, HBA_ADAPTER_NAME_SIZE) != name)
        ++index;
    // 0 means failure. An unknown name is not recorded as misuse.
    if (index == all.size()) return 0;
    callHook("HBA_OpenAdapter", index);
    if (fault("HBA_OpenAdapter", index)) return 0;
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Runs from 1 to 0x7FFF and then returns to 1, because 0x7FFF % 0x7FFF + 1 is 1. It is never
    // 0, so a valid handle is never 0 either, even with a vendor handle of 0. The first open of
    // adapter 0 with its default vendor handle 1 gives 0x10001, the next one 0x20001.
    l.sequence = l.sequence % 0x7FFF + 1;
    const HBA_HANDLE handle = (l.sequence << 16) | fcsim::vendorHandle(all[index], index);
    l.open[handle] = index;
    vrksim::countOpen("hbaapi.handle");
    // A second count per adapter, beside the total, shows which adapter has a handle left open.
    vrksim::countOpen("hbaapi.adapter[" + std::to_string(index) + "]");
    return handle;
}

void HBA_CloseAdapter(HBA_HANDLE handle) {
    vrksim::record("hbaapi.HBA_CloseAdapter", hex(handle));
    auto index = adapterOf("HBA_CloseAdapter", handle);
    if (!index) return;
    // Runs between the lookup and the erase, without the lock, so the handle is still open while
    // the hook runs.
    callHook("HBA_CloseAdapter", *index);
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.open.erase(handle);
    vrksim::countClose("hbaapi.handle");
    vrksim::countClose("hbaapi.adapter[" + std::to_string(*index) + "]");
}

HBA_STATUS HBA_GetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes) {
    vrksim::record("hbaapi.HBA_GetAdapterAttributes", hex(handle));
    auto index = adapterOf("HBA_GetAdapterAttributes", handle);
    if (!index) return HBA_STATUS_ERROR_INVALID_HANDLE;
    callHook("HBA_GetAdapterAttributes", *index);
    if (auto f = fault("HBA_GetAdapterAttributes", *index)) return failure(*f);
    const auto held = fcsim::adapters();
    const json& all = *held;
    // The handle may be older than the present document: if the list has shrunk from three
    // adapters to one, index 2 is refused here instead of being read past the end.
    if (*index >= all.size() || attributes == nullptr) return HBA_STATUS_ERROR_ARG;
    const json& a = all[*index];
    // Clears the whole structure, so bytes after each copied text are zero and not leftovers from
    // the caller.
    std::memset(attributes, 0, sizeof *attributes);
    textOf(a, "manufacturer", attributes->Manufacturer, sizeof attributes->Manufacturer);
    textOf(a, "serialNumber", attributes->SerialNumber, sizeof attributes->SerialNumber);
    textOf(a, "model", attributes->Model, sizeof attributes->Model);
    textOf(a, "modelDescription", attributes->ModelDescription, sizeof attributes->ModelDescription);
    wwnOf(a, "nodeWWN", attributes->NodeWWN);
    textOf(a, "nodeSymbolicName", attributes->NodeSymbolicName, sizeof attributes->NodeSymbolicName);
    textOf(a, "hardwareVersion", attributes->HardwareVersion, sizeof attributes->HardwareVersion);
    textOf(a, "driverVersion", attributes->DriverVersion, sizeof attributes->DriverVersion);
    textOf(a, "optionROMVersion", attributes->OptionROMVersion, sizeof attributes->OptionROMVersion);
    textOf(a, "firmwareVersion", attributes->FirmwareVersion, sizeof attributes->FirmwareVersion);
    textOf(a, "driverName", attributes->DriverName, sizeof attributes->DriverName);
    attributes->VendorSpecificID = static_cast<HBA_UINT32>(fcsim::number(a, "vendorSpecificID", 0));
    const auto ports = a.find("ports");
    // The number of ports listed is only the default. A "numberOfPorts" member overrides it, so
    // the two can differ: with 4 stated and two listed, ports 2 and 3 answer
    // HBA_STATUS_ERROR_ILLEGAL_INDEX.
    const int64_t listed = ports != a.end() && ports->is_array() ? static_cast<int64_t>(ports->size()) : 0;
    attributes->NumberOfPorts = static_cast<HBA_UINT32>(fcsim::number(a, "numberOfPorts", listed));
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_GetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 portIndex,
                                        HBA_PORTATTRIBUTES* attributes) {
    vrksim::record("hbaapi.HBA_GetAdapterPortAttributes", hex(handle) + " " + std::to_string(portIndex));
    auto index = adapterOf("HBA_GetAdapterPortAttributes", handle);
    if (!index) return HBA_STATUS_ERROR_INVALID_HANDLE;
    callHook("HBA_GetAdapterPortAttributes", *index);
    // Passes the port too, so faults can be set for one port or for one adapter and port pair.
    if (auto f = fault("HBA_GetAdapterPortAttributes", *index, portIndex)) return failure(*f);
    const auto held = fcsim::adapters();
    const json& all = *held;
    if (*index >= all.size() || attributes == nullptr) return HBA_STATUS_ERROR_ARG;
    const json p = portOf(all[*index], portIndex);
    if (!p.is_object()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    // Done after the last check that can fail, so a failing call leaves the caller's structure as
    // it was.
    std::memset(attributes, 0, sizeof *attributes);
    // The node name comes from the adapter, while the port name and the fabric name come from the
    // port's own object.
    wwnOf(all[*index], "nodeWWN", attributes->NodeWWN);
    wwnOf(p, "wwn", attributes->PortWWN);
    attributes->PortFcId = static_cast<HBA_UINT32>(fcsim::number(p, "fcId", 0));
    attributes->PortType = static_cast<HBA_PORTTYPE>(fcsim::number(p, "type", HBA_PORTTYPE_UNKNOWN));
    attributes->PortState = static_cast<HBA_PORTSTATE>(fcsim::number(p, "state", HBA_PORTSTATE_UNKNOWN));
    attributes->PortSupportedClassofService = static_cast<HBA_COS>(fcsim::number(p, "classOfService", 0x8));
    textOf(p, "symbolicName", attributes->PortSymbolicName, sizeof attributes->PortSymbolicName);
    textOf(p, "osDeviceName", attributes->OSDeviceName, sizeof attributes->OSDeviceName);
    attributes->PortSupportedSpeed = static_cast<HBA_PORTSPEED>(fcsim::number(p, "supportedSpeed", 0));
    attributes->PortSpeed = static_cast<HBA_PORTSPEED>(fcsim::number(p, "speed", 0));
    attributes->PortMaxFrameSize = static_cast<HBA_UINT32>(fcsim::number(p, "maxFrameSize", 2048));
    wwnOf(p, "fabricName", attributes->FabricName);
    attributes->NumberofDiscoveredPorts = static_cast<HBA_UINT32>(fcsim::number(p, "discoveredPorts", 0));
    return HBA_STATUS_OK;
}

HBA_STATUS HBA_GetPortStatistics(HBA_HANDLE handle, HBA_UINT32 portIndex, HBA_PORTSTATISTICS* statistics) {
    vrksim::record("hbaapi.HBA_GetPortStatistics", hex(handle) + " " + std::to_string(portIndex));
    auto index = adapterOf("HBA_GetPortStatistics", handle);
    if (!index) return HBA_STATUS_ERROR_INVALID_HANDLE;
    callHook("HBA_GetPortStatistics", *index);
    if (auto f = fault("HBA_GetPortStatistics", *index, portIndex)) return failure(*f);
    const auto held = fcsim::adapters();
    const json& all = *held;
    if (*index >= all.size() || statistics == nullptr) return HBA_STATUS_ERROR_ARG;
    const json p = portOf(all[*index], portIndex);
    if (!p.is_object()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
    // A port without counters gets an empty object, so each counter falls back to 0 and the call
    // still succeeds.
    const json counters = p.value("counters", json::object());
    HBA_INT64 values[15];
    for (int i = 0; i < 15; ++i) values[i] = fcsim::number(counters, kCounterNames[i], 0);
    // Checks the total size only; the order of the fields rests on kCounterNames.
    static_assert(sizeof values == sizeof *statistics, "the 15 counters in the standard's order");
    std::memcpy(statistics, values, sizeof values);
    return HBA_STATUS_OK;
}

// Returns the caller's own buffer on success and null on every failure, so there is no status that
// tells the causes apart.
char* HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* libraryPath) {
    vrksim::record("hbaapi.HBA_GetLibraryPath", std::to_string(adapterIndex));
    if (!isLoaded("HBA_GetLibraryPath")) return nullptr;
    callHook("HBA_GetLibraryPath", adapterIndex);
    if (fault("HBA_GetLibraryPath", adapterIndex)) return nullptr;
    const auto held = fcsim::adapters();
    const json& all = *held;
    if (adapterIndex >= all.size() || libraryPath == nullptr) return nullptr;
    auto path = fcsim::libraryPath(all[adapterIndex]);
    // A missing path is a failure, but an empty string in the document is copied and counts as
    // success.
    if (!path) return nullptr;
    fcsim::copyText(libraryPath, HBA_LIBRARY_PATH_SIZE, *path,
                    fcsim::unterminated(all[adapterIndex], "libraryPath"));
    return libraryPath;
}

}  // extern "C"
