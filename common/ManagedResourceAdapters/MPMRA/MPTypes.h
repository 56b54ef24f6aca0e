// Records the management-processor data library hands out.
#pragma once

#include <cstddef>
#include <cstdint>

// One SNMP variable binding for the trap pass-through; callers zero-fill it
// before they set the fields (see VarbindFill.h).
struct varbind {
    uint32_t type;         // ASN.1 tag of the value: VARBIND_INTEGER or VARBIND_OCTET_STRING
    uint32_t oidLength;    // sub-identifiers used, at most VARBIND_MAX_OID
    uint32_t valueLength;  // value bytes
    uint32_t oid[24];
    unsigned char value[48];
};
enum { VARBIND_INTEGER = 2, VARBIND_OCTET_STRING = 4, VARBIND_MAX_OID = 24, VARBIND_MAX_VALUE = 48 };
static_assert(sizeof(varbind) == 156, "varbind is 156 bytes");
static_assert(offsetof(varbind, oidLength) == 4 && offsetof(varbind, valueLength) == 8 &&
                  offsetof(varbind, oid) == 12 && offsetof(varbind, value) == 108,
              "varbind field offsets");

// One PCI function of the management processor.
struct MP_PCIData {
    int segment;
    int bus;
    int device;
    int function;
};

// Condition of the management processor's network interface.
enum mpNICCondEnum {
    MP_NIC_UNKNOWN = 0,
    MP_NIC_OK = 2,
    MP_NIC_DISABLED = 3,
    MP_NIC_NOT_IN_USE = 4,  // the management processor uses the host's interface
    MP_NIC_DISCONNECTED = 5,
    MP_NIC_FAILED = 6
};
