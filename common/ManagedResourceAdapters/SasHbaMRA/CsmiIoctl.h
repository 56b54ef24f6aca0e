// The request buffers the SAS adapter drivers take on their control nodes:
// the CSMI requests (layouts of the public CSMI specification, version
// 0.8x, as its Linux header packs them), the driver's two carrier requests
// and its host-information request, and the library's adapter handle.
// None of them holds a pointer, so each has the same size and offsets on
// the 32-bit target and on a 64-bit build.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---- control codes -------------------------------------------------------------------
#define CSMI_CC_GET_DRIVER_INFO 0xCC770001u
#define CSMI_CC_GET_CNTLR_CONFIG 0xCC770002u
#define CSMI_CC_GET_CNTLR_STATUS 0xCC770003u
#define CSMI_CC_GET_RAID_INFO 0xCC77000Au
#define CSMI_CC_GET_RAID_CONFIG 0xCC77000Bu
#define CSMI_CC_GET_PHY_INFO 0xCC770014u
#define CSMI_CC_SMP_PASSTHRU 0xCC770017u
#define CSMI_CC_SSP_PASSTHRU 0xCC770018u
#define CSMI_CC_STP_PASSTHRU 0xCC770019u
#define CSMI_CC_GET_SATA_SIGNATURE 0xCC770020u
#define CSMI_CC_GET_SCSI_ADDRESS 0xCC770021u
#define CSMI_CC_GET_DEVICE_ADDRESS 0xCC770022u
#define CSMI_CC_GET_CONNECTOR_INFO 0xCC770024u
#define CSMI_CC_GET_LOCATION 0xCC770025u
#define CSMI_CC_GET_CARRIER_INFO 0xCC770026u  // the driver's own drive-carrier status request
#define CSMI_CC_READ_CARRIER_BUS 0xCC770028u  // the driver's own carrier-bus read request

// The driver's host-information request, _IOR('Z', 20, 100).
#define SAS_HOST_INFO_IOCTL 0x80645A14u
// The generic SCSI driver's get-SCSI-id request (struct sg_scsi_id).
#define SAS_SG_GET_SCSI_ID 0x2276u

#define CSMI_TIMEOUT_SECONDS 60u
#define CSMI_STATUS_SUCCESS 0u

// Controller status (uStatus).
#define CSMI_CNTLR_STATUS_GOOD 1u
#define CSMI_CNTLR_STATUS_FAILED 2u
// Bus type of the controller configuration.
#define CSMI_BUS_TYPE_PCI 3u

// Attached device types of an identify frame.
#define CSMI_NO_DEVICE_ATTACHED 0x00u
#define CSMI_END_DEVICE 0x10u
#define CSMI_EDGE_EXPANDER_DEVICE 0x20u
#define CSMI_FANOUT_EXPANDER_DEVICE 0x30u
// Protocol bits.
#define CSMI_PROTOCOL_SATA 0x01u
#define CSMI_PROTOCOL_SMP 0x02u
#define CSMI_PROTOCOL_STP 0x04u
#define CSMI_PROTOCOL_SSP 0x08u

// Pass-through flags.
#define CSMI_SSP_READ 0x01u
#define CSMI_STP_READ 0x01u
#define CSMI_STP_PIO 0x10u

// Location identifier flags.
#define CSMI_LOCATE_SAS_ADDRESS_VALID 0x01u
#define CSMI_LOCATE_BAY_IDENTIFIER_VALID 0x20u

// RAID drive status and usage of a configuration entry.
#define CSMI_DRIVE_STATUS_OK 0u
#define CSMI_DRIVE_STATUS_REBUILDING 1u
#define CSMI_DRIVE_STATUS_FAILED 2u
#define CSMI_DRIVE_STATUS_DEGRADED 3u
#define CSMI_DRIVE_USAGE_MEMBER 1u
#define CSMI_DRIVE_USAGE_SPARE 2u

// ---- the header of every request --------------------------------------------------------
typedef struct CsmiHeader {
    uint32_t uControllerNumber;
    uint32_t uLength;  // the buffer's size minus this header
    uint32_t uReturnCode;
    uint32_t uTimeout;  // seconds
    uint16_t usDirection;
    uint8_t abReserved[2];
} CsmiHeader;

typedef struct CsmiDriverInfoBuffer {
    CsmiHeader header;
    char szName[81];
    char szDescription[81];
    uint16_t usMajorRevision;
    uint16_t usMinorRevision;
    uint16_t usBuildRevision;
    uint16_t usReleaseRevision;
    uint16_t usCsmiMajorRevision;
    uint16_t usCsmiMinorRevision;
    uint8_t abPad[2];
} CsmiDriverInfoBuffer;

typedef struct CsmiControllerConfigBuffer {
    CsmiHeader header;
    uint32_t uBaseIoAddress;
    uint32_t uBaseMemoryLow;
    uint32_t uBaseMemoryHigh;
    uint32_t uBoardId;  // subsystem id << 16 | subsystem vendor
    uint16_t usSlotNumber;
    uint8_t bControllerClass;
    uint8_t bIoBusType;
    uint8_t bBusNumber;  // the bus address: PCI bus, device, function, then reserved
    uint8_t bDeviceNumber;
    uint8_t bFunctionNumber;
    uint8_t abBusAddressReserved[29];
    char szSerialNumber[81];
    uint8_t bPad153;
    uint16_t usMajorRevision;
    uint16_t usMinorRevision;
    uint16_t usBuildRevision;
    uint16_t usReleaseRevision;
    uint16_t usBiosMajorRevision;
    uint16_t usBiosMinorRevision;
    uint16_t usBiosBuildRevision;
    uint16_t usBiosReleaseRevision;
    uint8_t abPad170[2];
    uint32_t uControllerFlags;
    uint16_t ausRomRevisions[8];
    uint8_t abReserved[7];
    uint8_t bPad199;
} CsmiControllerConfigBuffer;

typedef struct CsmiControllerStatusBuffer {
    CsmiHeader header;
    uint32_t uStatus;
    uint32_t uOfflineReason;
    uint8_t abReserved[28];
} CsmiControllerStatusBuffer;

typedef struct CsmiRaidInfoBuffer {
    CsmiHeader header;
    uint32_t uNumRaidSets;
    uint32_t uMaxDrivesPerSet;
    uint8_t abReserved[92];
} CsmiRaidInfoBuffer;

// The RAID configuration: this head, then bDriveCount entries of 136 bytes
// as far as the caller's buffer reaches.
typedef struct CsmiRaidConfigHead {
    CsmiHeader header;
    uint32_t uRaidSetIndex;
    uint32_t uCapacity;
    uint32_t uStripeSize;
    uint8_t bRaidType;
    uint8_t bStatus;
    uint8_t bInformation;
    uint8_t bDriveCount;
    uint8_t abReserved[20];
} CsmiRaidConfigHead;

typedef struct CsmiRaidDrive {
    char abModel[40];
    char abFirmware[8];
    char abSerialNumber[40];
    uint8_t abSasAddress[8];
    uint8_t abSasLun[8];
    uint8_t bDriveStatus;
    uint8_t bDriveUsage;
    uint8_t abReserved[30];
} CsmiRaidDrive;

typedef struct CsmiIdentify {
    uint8_t bDeviceType;
    uint8_t bRestricted;
    uint8_t bInitiatorPortProtocol;
    uint8_t bTargetPortProtocol;
    uint8_t abRestricted2[8];
    uint8_t abSasAddress[8];
    uint8_t bPhyIdentifier;
    uint8_t bSignalClass;
    uint8_t abReserved[6];
} CsmiIdentify;

typedef struct CsmiPhyEntity {
    CsmiIdentify identify;
    uint8_t bPortIdentifier;
    uint8_t bNegotiatedLinkRate;
    uint8_t bMinimumLinkRate;
    uint8_t bMaximumLinkRate;
    uint8_t bPhyChangeCount;
    uint8_t bAutoDiscover;
    uint8_t bPhyFeatures;
    uint8_t bReserved;
    CsmiIdentify attached;
} CsmiPhyEntity;

#define CSMI_MAX_PHYS 32
typedef struct CsmiPhyInfoBuffer {
    CsmiHeader header;
    uint8_t bNumberOfPhys;
    uint8_t abReserved[3];
    CsmiPhyEntity phy[CSMI_MAX_PHYS];
} CsmiPhyInfoBuffer;

#define CSMI_SMP_FRAME_BYTES 1020
typedef struct CsmiSmpPassThruBuffer {
    CsmiHeader header;
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t abDestinationSasAddress[8];
    uint32_t uRequestLength;
    uint8_t abRequest[CSMI_SMP_FRAME_BYTES];  // frame type, function, ...
    uint8_t bConnectionStatus;
    uint8_t abReserved2[3];
    uint32_t uResponseBytes;
    uint8_t abResponse[CSMI_SMP_FRAME_BYTES];  // frame type, function, function result, ...
} CsmiSmpPassThruBuffer;

// SSP pass-through: this fixed part, then the data (uDataLength bytes) at
// CSMI_SSP_DATA_OFFSET; the buffer is CSMI_SSP_BUFFER_BYTES + uDataLength.
typedef struct CsmiSspPassThruBuffer {
    CsmiHeader header;
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t abDestinationSasAddress[8];
    uint8_t abLun[8];
    uint8_t bCdbLength;
    uint8_t bAdditionalCdbLength;
    uint8_t abReserved2[2];
    uint8_t abCdb[16];
    uint32_t uFlags;
    uint8_t abAdditionalCdb[24];
    uint32_t uDataLength;
    // status
    uint8_t bConnectionStatus;
    uint8_t abReserved3[3];
    uint8_t bDataPresent;
    uint8_t bStatus;
    uint8_t abResponseLength[2];
    uint8_t abResponse[256];
    uint32_t uDataBytes;
} CsmiSspPassThruBuffer;
#define CSMI_SSP_DATA_OFFSET 360u
#define CSMI_SSP_BUFFER_BYTES 364u

// STP pass-through: the data at CSMI_STP_DATA_OFFSET; the buffer is
// CSMI_STP_BUFFER_BYTES + uDataLength.
typedef struct CsmiStpPassThruBuffer {
    CsmiHeader header;
    uint8_t bPhyIdentifier;
    uint8_t bPortIdentifier;
    uint8_t bConnectionRate;
    uint8_t bReserved;
    uint8_t abDestinationSasAddress[8];
    uint8_t abReserved2[4];
    uint8_t abCommandFis[20];
    uint32_t uFlags;
    uint32_t uDataLength;
    // status
    uint8_t bConnectionStatus;
    uint8_t abReserved3[3];
    uint8_t abStatusFis[20];
    uint32_t auScr[16];
    uint32_t uDataBytes;
} CsmiStpPassThruBuffer;
#define CSMI_STP_DATA_OFFSET 156u
#define CSMI_STP_BUFFER_BYTES 160u

typedef struct CsmiSataSignatureBuffer {
    CsmiHeader header;
    uint8_t bPhyIdentifier;
    uint8_t abReserved[3];
    uint8_t abSignatureFis[20];
} CsmiSataSignatureBuffer;

typedef struct CsmiScsiAddressBuffer {
    CsmiHeader header;
    uint8_t abSasAddress[8];
    uint8_t abSasLun[8];
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
} CsmiScsiAddressBuffer;

typedef struct CsmiDeviceAddressBuffer {
    CsmiHeader header;
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
    uint8_t abSasAddress[8];
    uint8_t abSasLun[8];
} CsmiDeviceAddressBuffer;

typedef struct CsmiConnector {
    uint32_t uPinout;
    char abConnector[16];
    uint8_t bLocation;
    uint8_t abReserved[15];
} CsmiConnector;

#define CSMI_MAX_CONNECTORS 32
typedef struct CsmiConnectorInfoBuffer {
    CsmiHeader header;
    CsmiConnector reference[CSMI_MAX_CONNECTORS];
} CsmiConnectorInfoBuffer;

// Get location: this head, then bNumberOfLocationIdentifiers identifiers of
// bLengthOfLocationIdentifier (96) bytes.
typedef struct CsmiLocationHead {
    CsmiHeader header;
    uint8_t bHostIndex;
    uint8_t bPathId;
    uint8_t bTargetId;
    uint8_t bLun;
    uint8_t bIdentify;
    uint8_t bNumberOfLocationIdentifiers;
    uint8_t bLengthOfLocationIdentifier;
    uint8_t bPad;
} CsmiLocationHead;

typedef struct CsmiLocationIdentifier {
    uint32_t uLocationFlags;
    uint8_t abSasAddress[8];
    uint8_t abSasLun[8];
    uint8_t abEnclosureIdentifier[8];
    char abEnclosureName[32];
    char abBayPrefix[32];
    uint8_t bBayIdentifier;
    uint8_t bLocationState;
    uint8_t abReserved[2];  // the last byte: the drive's carrier address
} CsmiLocationIdentifier;

#define CSMI_LOCATION_IDENTIFIERS_MAX 255
#define CSMI_LOCATION_BUFFER_BYTES \
    (sizeof(CsmiLocationHead) + CSMI_LOCATION_IDENTIFIERS_MAX * sizeof(CsmiLocationIdentifier))

// The carrier status request: in, the carrier address; out, whether the
// carrier answered and its authentication state (1 authenticated, 0 none,
// 255 failed).
typedef struct CsmiCarrierInfoBuffer {
    CsmiHeader header;
    uint8_t bCarrierAddress;
    uint8_t bAnswered;
    uint8_t bAuthState;
    uint8_t abReserved[33];
} CsmiCarrierInfoBuffer;

// The carrier-bus read: in, the carrier address, the offset 0 and the
// length 13; out, the carrier's data (application firmware revision at
// data byte 2, boot loader at 12).
typedef struct CsmiCarrierBusBuffer {
    CsmiHeader header;
    uint8_t bCarrierAddress;
    uint8_t bReserved21;
    uint16_t usOffset;
    uint8_t abData[512];
    uint16_t usLength;
    uint8_t abReserved[2];
} CsmiCarrierBusBuffer;
#define CSMI_CARRIER_BUS_READ_LENGTH 13u

// The host-information request: in, the controller number in word 0; out,
// the SCSI host number at byte 30.
typedef struct SasHostInfo {
    uint32_t uControllerNumber;
    uint8_t abReserved4[26];
    uint16_t usHostNumber;
    uint8_t abReserved32[68];
} SasHostInfo;

// One adapter's handle: the control node's descriptor, -1 once closed after
// a failed check.
typedef struct SasHandle {
    int32_t iFd;
    uint8_t abUnused[184];
} SasHandle;

// ---- layout ----------------------------------------------------------------------------
static_assert(sizeof(CsmiHeader) == 20, "CSMI header");
static_assert(offsetof(CsmiHeader, uLength) == 4 && offsetof(CsmiHeader, uReturnCode) == 8 &&
                  offsetof(CsmiHeader, uTimeout) == 12 && offsetof(CsmiHeader, usDirection) == 16,
              "CSMI header fields");
static_assert(sizeof(CsmiDriverInfoBuffer) == 196, "driver info");
static_assert(offsetof(CsmiDriverInfoBuffer, szDescription) == 101 &&
                  offsetof(CsmiDriverInfoBuffer, usMajorRevision) == 182 &&
                  offsetof(CsmiDriverInfoBuffer, usReleaseRevision) == 188,
              "driver info fields");
static_assert(sizeof(CsmiControllerConfigBuffer) == 200, "controller configuration");
static_assert(offsetof(CsmiControllerConfigBuffer, uBoardId) == 32 &&
                  offsetof(CsmiControllerConfigBuffer, usSlotNumber) == 36 &&
                  offsetof(CsmiControllerConfigBuffer, bIoBusType) == 39 &&
                  offsetof(CsmiControllerConfigBuffer, bBusNumber) == 40 &&
                  offsetof(CsmiControllerConfigBuffer, szSerialNumber) == 72 &&
                  offsetof(CsmiControllerConfigBuffer, usMajorRevision) == 154 &&
                  offsetof(CsmiControllerConfigBuffer, usBiosMajorRevision) == 162 &&
                  offsetof(CsmiControllerConfigBuffer, uControllerFlags) == 172,
              "controller configuration fields");
static_assert(sizeof(CsmiControllerStatusBuffer) == 56 && offsetof(CsmiControllerStatusBuffer, uStatus) == 20,
              "controller status");
static_assert(sizeof(CsmiRaidInfoBuffer) == 120 && offsetof(CsmiRaidInfoBuffer, uMaxDrivesPerSet) == 24,
              "RAID information");
static_assert(sizeof(CsmiRaidConfigHead) == 56 && offsetof(CsmiRaidConfigHead, bRaidType) == 32 &&
                  offsetof(CsmiRaidConfigHead, bDriveCount) == 35,
              "RAID configuration head");
static_assert(sizeof(CsmiRaidDrive) == 136 && offsetof(CsmiRaidDrive, abSasAddress) == 88 &&
                  offsetof(CsmiRaidDrive, bDriveStatus) == 104 && offsetof(CsmiRaidDrive, bDriveUsage) == 105,
              "RAID configuration entry");
static_assert(sizeof(CsmiIdentify) == 28 && offsetof(CsmiIdentify, abSasAddress) == 12 &&
                  offsetof(CsmiIdentify, bPhyIdentifier) == 20,
              "identify frame");
static_assert(sizeof(CsmiPhyEntity) == 64 && offsetof(CsmiPhyEntity, bPortIdentifier) == 28 &&
                  offsetof(CsmiPhyEntity, attached) == 36,
              "phy entry");
static_assert(sizeof(CsmiPhyInfoBuffer) == 2072 && offsetof(CsmiPhyInfoBuffer, phy) == 24, "phy information");
static_assert(sizeof(CsmiSmpPassThruBuffer) == 2084 &&
                  offsetof(CsmiSmpPassThruBuffer, uRequestLength) == 32 &&
                  offsetof(CsmiSmpPassThruBuffer, abRequest) == 36 &&
                  offsetof(CsmiSmpPassThruBuffer, bConnectionStatus) == 1056 &&
                  offsetof(CsmiSmpPassThruBuffer, uResponseBytes) == 1060 &&
                  offsetof(CsmiSmpPassThruBuffer, abResponse) == 1064,
              "SMP pass-through");
static_assert(sizeof(CsmiSspPassThruBuffer) == CSMI_SSP_DATA_OFFSET &&
                  offsetof(CsmiSspPassThruBuffer, abCdb) == 44 &&
                  offsetof(CsmiSspPassThruBuffer, uFlags) == 60 &&
                  offsetof(CsmiSspPassThruBuffer, uDataLength) == 88 &&
                  offsetof(CsmiSspPassThruBuffer, bConnectionStatus) == 92 &&
                  offsetof(CsmiSspPassThruBuffer, abResponseLength) == 98 &&
                  offsetof(CsmiSspPassThruBuffer, uDataBytes) == 356,
              "SSP pass-through");
static_assert(sizeof(CsmiStpPassThruBuffer) == CSMI_STP_DATA_OFFSET &&
                  offsetof(CsmiStpPassThruBuffer, abCommandFis) == 36 &&
                  offsetof(CsmiStpPassThruBuffer, uFlags) == 56 &&
                  offsetof(CsmiStpPassThruBuffer, uDataLength) == 60 &&
                  offsetof(CsmiStpPassThruBuffer, bConnectionStatus) == 64,
              "STP pass-through");
static_assert(sizeof(CsmiSataSignatureBuffer) == 44, "SATA signature");
static_assert(sizeof(CsmiScsiAddressBuffer) == 40 && offsetof(CsmiScsiAddressBuffer, bHostIndex) == 36 &&
                  offsetof(CsmiScsiAddressBuffer, bLun) == 39,
              "SCSI address");
static_assert(sizeof(CsmiDeviceAddressBuffer) == 40, "device address");
static_assert(sizeof(CsmiConnector) == 36 && sizeof(CsmiConnectorInfoBuffer) == 1172,
              "connector information");
static_assert(sizeof(CsmiLocationHead) == 28 &&
                  offsetof(CsmiLocationHead, bNumberOfLocationIdentifiers) == 25 &&
                  offsetof(CsmiLocationHead, bLengthOfLocationIdentifier) == 26,
              "location head");
static_assert(sizeof(CsmiLocationIdentifier) == 96 && offsetof(CsmiLocationIdentifier, bBayIdentifier) == 92,
              "location identifier");
static_assert(CSMI_LOCATION_BUFFER_BYTES == 24508, "location buffer");
static_assert(sizeof(CsmiCarrierInfoBuffer) == 56 && offsetof(CsmiCarrierInfoBuffer, bAnswered) == 21 &&
                  offsetof(CsmiCarrierInfoBuffer, bAuthState) == 22,
              "carrier status");
static_assert(sizeof(CsmiCarrierBusBuffer) == 540 && offsetof(CsmiCarrierBusBuffer, usOffset) == 22 &&
                  offsetof(CsmiCarrierBusBuffer, abData) + 2 == 26 &&
                  offsetof(CsmiCarrierBusBuffer, usLength) == 536,
              "carrier-bus read");
static_assert(sizeof(SasHostInfo) == 100 && offsetof(SasHostInfo, usHostNumber) == 30, "host information");
static_assert(sizeof(SasHandle) == 188, "adapter handle");
