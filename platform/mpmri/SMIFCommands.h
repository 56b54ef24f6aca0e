// Requests and answers the management processor understands, as 32-bit
// host-order words and fixed text fields.  Every request and answer starts
// with the 8-byte packet header the interface library fills; every answer
// of the data, host-name and blob commands carries its error code (0 = done)
// as a 32-bit word at offset 8, like the trap answer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace smif {

constexpr unsigned int CMD_SNMP_TRAP = 14;
constexpr unsigned int CMD_GET_INFO = 32;
constexpr unsigned int CMD_SET_HOST_NAME = 33;
constexpr unsigned int CMD_BLOB_OPEN = 48;
constexpr unsigned int CMD_BLOB_READ = 49;
constexpr unsigned int CMD_MEMORY = 272;

// ---- command 14: SNMP trap pass-through -------------------------------------
constexpr std::size_t TRAP_DATA_WORDS = 384;
constexpr std::size_t TRAP_ENTERPRISE_WORDS = 7;
struct TrapRequest {
    uint32_t header[2];         // zero
    uint32_t genericTrap;       // 6: enterprise specific
    uint32_t specificTrap;      // the trap number
    uint32_t recordCount;       // records packed in data
    uint32_t enterpriseLength;  // 7
    uint32_t enterprise[TRAP_ENTERPRISE_WORDS];
    uint32_t data[TRAP_DATA_WORDS];
};
static_assert(sizeof(TrapRequest) == 1588, "trap request is 1588 bytes");
static_assert(offsetof(TrapRequest, data) == 52, "13 header words");

struct Answer {
    uint8_t header[8];
    uint32_t errorCode;
};
static_assert(sizeof(Answer) == 12, "trap answer is 12 bytes");

// ---- command 32: management-processor record ---------------------------------
struct InfoRequest {
    uint8_t header[8];
    uint32_t index;  // 0: the first management processor
};

constexpr std::size_t MAX_PROTOCOLS = 8;
constexpr std::size_t MAX_MANAGED = 4;
constexpr std::size_t MAX_PCI = 4;
struct ManagedAddress {
    char address[48];
    uint16_t prefixLength;
    uint16_t source;  // 0 static, 1 stateless autoconfiguration, 2 DHCPv6
    uint32_t state;
};
struct PciFunction {
    uint32_t segment, bus, device, function;
};
struct InfoAnswer {
    // clang-format off
    uint8_t header[8];
    uint32_t errorCode;        // 8; 1 = no such management processor
    uint32_t type;
    uint32_t enabled;          // 2 enabled, 3 disabled
    uint32_t hwVersion;
    uint32_t fwMajor;
    uint32_t fwMinor;
    uint32_t fwDate;           // seconds since 1970
    uint32_t nicCondition;     // 2 OK, 3 disabled, 4 not in use, 5 disconnected, 6 failed
    uint32_t selfTestError;
    uint16_t loginThreshold;
    uint8_t loginThresholdExceeded;
    uint8_t interfaceError;
    uint32_t ipv6PrefixLength;
    uint32_t ipv6AddressSource;
    char hostName[64];
    char ipv4Address[16];
    char ipv4SubnetMask[16];
    char ipv4Gateway[16];
    char permanentAddress[24];
    char ipv6Address[48];
    char ipv6Gateway[48];
    char url[128];
    uint32_t protocolCount;
    uint32_t protocols[MAX_PROTOCOLS];
    uint32_t managedCount;
    ManagedAddress managed[MAX_MANAGED];
    uint32_t pciCount;
    PciFunction pci[MAX_PCI];
    // clang-format on
};
static_assert(offsetof(InfoAnswer, errorCode) == 8, "error code at 8");

// ---- command 33: host name of the operating system ---------------------------
struct HostNameRequest {
    uint8_t header[8];
    char hostName[64];  // zero-terminated
};

// ---- commands 48 and 49: blob store ------------------------------------------
constexpr std::size_t BLOB_PIECE = 1024;
struct BlobOpenRequest {
    uint8_t header[8];
    char blobNamespace[32];  // zero-terminated
    char blobName[64];       // zero-terminated
};
struct BlobOpenAnswer {
    uint8_t header[8];
    uint32_t errorCode;  // 8; 2 = no such blob
    uint32_t size;       // bytes in the blob
    uint32_t blobHandle;
};
struct BlobReadRequest {
    uint8_t header[8];
    uint32_t blobHandle;
    uint32_t offset;
    uint32_t length;  // at most BLOB_PIECE
};
struct BlobReadAnswer {
    uint8_t header[8];
    uint32_t errorCode;  // 8
    uint32_t length;     // bytes in data
    uint8_t data[BLOB_PIECE];
};

// ---- command 272: memory requests ---------------------------------------------
// u32 fields: 8 signature, 16/24/36 = 1, 28 function, 48/56/64 = 0xFFFFFFFF
// (board and module requests), 72 processor slot, 80 board slot, 88 DIMM
// slot.  Request/answer lengths 52/56, 112/116, 124/128.  An answer is good
// when the u32 words at 16, 24 and 48 are all non-zero.
constexpr uint32_t MEMORY_SIGNATURE = 0x24695152;  // "RQi$"
constexpr uint32_t MEMORY_SUBSYSTEM_STATUS = 1;
constexpr uint32_t MEMORY_BOARD_STATUS = 2;
constexpr uint32_t MEMORY_MODULE_DATA = 4;

}  // namespace smif
