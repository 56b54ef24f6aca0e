#include "CsmiAnswers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "CsmiIoctl.h"
#include "JsonValues.h"

namespace csmisim {
namespace {

std::string text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Copies a text into a fixed field, cut to leave room for the terminator.
void putText(char* field, std::size_t width, const std::string& value) {
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// "SSSS:BB:DD.F" in hexadecimal.
bool pciAddress(const json& adapter, unsigned& bus, unsigned& device, unsigned& function) {
    unsigned segment = 0;
    return std::sscanf(text(adapter, "pci").c_str(), "%x:%x:%x.%x", &segment, &bus, &device, &function) == 4;
}

// The four revisions of `key` into four fields.
void putRevisions(const json& object, const char* key, std::uint16_t& major, std::uint16_t& minor,
                  std::uint16_t& build, std::uint16_t& release) {
    std::uint16_t r[4];
    revisions(object, key, r);
    major = r[0];
    minor = r[1];
    build = r[2];
    release = r[3];
}

template <typename Buffer>
Buffer* as(std::uint8_t* buffer) {
    return reinterpret_cast<Buffer*>(buffer);
}

Outcome driverInfo(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiDriverInfoBuffer>(buffer);
    const json driver = adapter.value("driver", json::object());
    putText(b->szName, sizeof b->szName, text(driver, "name"));
    putText(b->szDescription, sizeof b->szDescription, text(driver, "description"));
    putRevisions(driver, "revision", b->usMajorRevision, b->usMinorRevision, b->usBuildRevision,
                 b->usReleaseRevision);
    std::uint16_t r[4];
    revisions(driver, "csmiRevision", r);
    b->usCsmiMajorRevision = r[0];
    b->usCsmiMinorRevision = r[1];
    return {};
}

Outcome controllerConfig(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiControllerConfigBuffer>(buffer);
    // The subsystem ids as the PCI function carries them: vendor, then id.
    std::uint32_t subsystemVendor = 0, subsystemId = 0;
    const json subsystem = adapter.value("subsystem", json::array());
    if (subsystem.is_array() && subsystem.size() == 2) {
        subsystemVendor = static_cast<std::uint32_t>(vrksim::numberValue(subsystem[0]));
        subsystemId = static_cast<std::uint32_t>(vrksim::numberValue(subsystem[1]));
    }
    b->uBoardId = subsystemId << 16 | (subsystemVendor & 0xFFFF);
    b->usSlotNumber = static_cast<std::uint16_t>(vrksim::number(adapter, "slotNumber", 0xFFFF));
    b->bControllerClass = 5;  // host bus adapter
    b->bIoBusType = static_cast<std::uint8_t>(vrksim::number(adapter, "busType", CSMI_BUS_TYPE_PCI));
    unsigned bus = 0, device = 0, function = 0;
    if (pciAddress(adapter, bus, device, function)) {
        b->bBusNumber = static_cast<std::uint8_t>(bus);
        b->bDeviceNumber = static_cast<std::uint8_t>(device);
        b->bFunctionNumber = static_cast<std::uint8_t>(function);
    }
    putText(b->szSerialNumber, sizeof b->szSerialNumber, text(adapter, "serialNumber"));
    putRevisions(adapter, "firmware", b->usMajorRevision, b->usMinorRevision, b->usBuildRevision,
                 b->usReleaseRevision);
    putRevisions(adapter, "bios", b->usBiosMajorRevision, b->usBiosMinorRevision, b->usBiosBuildRevision,
                 b->usBiosReleaseRevision);
    b->uControllerFlags = 1;  // SAS host bus adapter
    return {};
}

Outcome controllerStatus(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiControllerStatusBuffer>(buffer);
    b->uStatus = static_cast<std::uint32_t>(vrksim::number(adapter, "status", CSMI_CNTLR_STATUS_GOOD));
    b->uOfflineReason = 0;
    return {};
}

}  // namespace

void revisions(const json& object, const char* key, std::uint16_t out[4]) {
    unsigned r[4] = {0, 0, 0, 0};
    std::sscanf(text(object, key).c_str(), "%u.%u.%u.%u", &r[0], &r[1], &r[2], &r[3]);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint16_t>(r[i]);
}

Outcome answerCsmi(const json& /*doc*/, const json& adapter, std::uint32_t code, std::uint8_t* buffer,
                   std::uint32_t /*size*/) {
    switch (code) {
        case CSMI_CC_GET_DRIVER_INFO:
            return driverInfo(adapter, buffer);
        case CSMI_CC_GET_CNTLR_CONFIG:
            return controllerConfig(adapter, buffer);
        case CSMI_CC_GET_CNTLR_STATUS:
            return controllerStatus(adapter, buffer);
        default:
            // The device requests: no data yet.
            return {};
    }
}

}  // namespace csmisim
