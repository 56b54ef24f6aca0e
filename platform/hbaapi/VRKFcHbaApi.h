/* Common HBA API library (libVRKFcHbaApi): Fibre Channel adapters, their
 * ports and port statistics, and the vendor library that serves an adapter.
 *
 * Our own declaration of the calls the Fibre Channel data layer makes, with
 * the standard's type names, record layouts and codes.  HBA_GetLibraryPath
 * is an addition of the target's library.  The newer port speed bits
 * (4, 8 and 16 Gbit/s, not negotiated) are defined here.  Sizes and offsets
 * are pinned below and checked against the standard's header by a test.
 */
#ifndef VRK_FC_HBA_API_H
#define VRK_FC_HBA_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t HBA_UINT8;
typedef int8_t HBA_INT8;
typedef uint16_t HBA_UINT16;
typedef int16_t HBA_INT16;
typedef uint32_t HBA_UINT32;
typedef int32_t HBA_INT32;
typedef uint64_t HBA_UINT64;
typedef int64_t HBA_INT64;

typedef HBA_UINT32 HBA_HANDLE;
typedef HBA_UINT32 HBA_STATUS;
typedef HBA_UINT8 HBA_BOOLEAN;
typedef HBA_UINT32 HBA_PORTTYPE;
typedef HBA_UINT32 HBA_PORTSTATE;
typedef HBA_UINT32 HBA_PORTSPEED;
typedef HBA_UINT32 HBA_COS;

/* ---- status codes ------------------------------------------------------- */
#define HBA_STATUS_OK 0
#define HBA_STATUS_ERROR 1
#define HBA_STATUS_ERROR_NOT_SUPPORTED 2
#define HBA_STATUS_ERROR_INVALID_HANDLE 3
#define HBA_STATUS_ERROR_ARG 4
#define HBA_STATUS_ERROR_ILLEGAL_WWN 5
#define HBA_STATUS_ERROR_ILLEGAL_INDEX 6

/* ---- port types ---------------------------------------------------------- */
#define HBA_PORTTYPE_UNKNOWN 1
#define HBA_PORTTYPE_OTHER 2
#define HBA_PORTTYPE_NOTPRESENT 3
#define HBA_PORTTYPE_NPORT 5  /* fabric */
#define HBA_PORTTYPE_NLPORT 6 /* public loop */
#define HBA_PORTTYPE_FLPORT 7
#define HBA_PORTTYPE_FPORT 8  /* fabric port */
#define HBA_PORTTYPE_EPORT 9  /* fabric expansion port */
#define HBA_PORTTYPE_GPORT 10 /* generic fabric port */
#define HBA_PORTTYPE_LPORT 20 /* private loop */
#define HBA_PORTTYPE_PTP 21   /* point to point */

/* ---- port states --------------------------------------------------------- */
#define HBA_PORTSTATE_UNKNOWN 1
#define HBA_PORTSTATE_ONLINE 2
#define HBA_PORTSTATE_OFFLINE 3
#define HBA_PORTSTATE_BYPASSED 4
#define HBA_PORTSTATE_DIAGNOSTICS 5
#define HBA_PORTSTATE_LINKDOWN 6
#define HBA_PORTSTATE_ERROR 7
#define HBA_PORTSTATE_LOOPBACK 8

/* ---- port speed bits ----------------------------------------------------- */
#define HBA_PORTSPEED_UNKNOWN 0
#define HBA_PORTSPEED_1GBIT 0x1
#define HBA_PORTSPEED_2GBIT 0x2
#define HBA_PORTSPEED_10GBIT 0x4
/* The newer bits, which older copies of the standard's header lack. */
#define HBA_PORTSPEED_4GBIT 0x8
#define HBA_PORTSPEED_8GBIT 0x10
#define HBA_PORTSPEED_16GBIT 0x20
#define HBA_PORTSPEED_NOT_NEGOTIATED 0x8000

/* ---- records ------------------------------------------------------------- */
typedef struct HBA_wwn {
    HBA_UINT8 wwn[8];
} HBA_WWN;

typedef struct HBA_fc4types {
    HBA_UINT8 bits[32];
} HBA_FC4TYPES;

/* Text fields are zero-terminated unless a text fills its whole field. */
typedef struct hba_AdapterAttributes {
    char Manufacturer[64];
    char SerialNumber[64];
    char Model[256];
    char ModelDescription[256];
    HBA_WWN NodeWWN;
    char NodeSymbolicName[256];
    char HardwareVersion[256];
    char DriverVersion[256];
    char OptionROMVersion[256];
    char FirmwareVersion[256];
    HBA_UINT32 VendorSpecificID;
    HBA_UINT32 NumberOfPorts;
    char DriverName[256];
} HBA_ADAPTERATTRIBUTES, *PHBA_ADAPTERATTRIBUTES;

typedef struct HBA_PortAttributes {
    HBA_WWN NodeWWN;
    HBA_WWN PortWWN;
    HBA_UINT32 PortFcId;
    HBA_PORTTYPE PortType;
    HBA_PORTSTATE PortState;
    HBA_COS PortSupportedClassofService;
    HBA_FC4TYPES PortSupportedFc4Types;
    HBA_FC4TYPES PortActiveFc4Types;
    char PortSymbolicName[256];
    char OSDeviceName[256];
    HBA_PORTSPEED PortSupportedSpeed;
    HBA_PORTSPEED PortSpeed;
    HBA_UINT32 PortMaxFrameSize;
    HBA_WWN FabricName;
    HBA_UINT32 NumberofDiscoveredPorts;
} HBA_PORTATTRIBUTES, *PHBA_PORTATTRIBUTES;

/* A counter of all ones (-1) is one the adapter does not keep. */
typedef struct HBA_PortStatistics {
    HBA_INT64 SecondsSinceLastReset;
    HBA_INT64 TxFrames;
    HBA_INT64 TxWords;
    HBA_INT64 RxFrames;
    HBA_INT64 RxWords;
    HBA_INT64 LIPCount;
    HBA_INT64 NOSCount;
    HBA_INT64 ErrorFrames;
    HBA_INT64 DumpedFrames;
    HBA_INT64 LinkFailureCount;
    HBA_INT64 LossOfSyncCount;
    HBA_INT64 LossOfSignalCount;
    HBA_INT64 PrimitiveSeqProtocolErrCount;
    HBA_INT64 InvalidTxWordCount;
    HBA_INT64 InvalidCRCCount;
} HBA_PORTSTATISTICS, *PHBA_PORTSTATISTICS;

/* Buffer sizes of the calls below. */
#define HBA_ADAPTER_NAME_SIZE 1024
#define HBA_LIBRARY_PATH_SIZE 256

/* ---- calls --------------------------------------------------------------- */
HBA_UINT32 HBA_GetVersion(void);
/* 0 when the library and its vendor libraries are ready. */
HBA_STATUS HBA_LoadLibrary(void);
HBA_STATUS HBA_FreeLibrary(void);
HBA_UINT32 HBA_GetNumberOfAdapters(void);
/* Writes the zero-terminated name of adapter `adapterIndex` into a buffer
 * of HBA_ADAPTER_NAME_SIZE bytes. */
HBA_STATUS HBA_GetAdapterName(HBA_UINT32 adapterIndex, char* adapterName);
/* A non-zero handle, or 0. */
HBA_HANDLE HBA_OpenAdapter(char* adapterName);
void HBA_CloseAdapter(HBA_HANDLE handle);
HBA_STATUS HBA_GetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes);
HBA_STATUS HBA_GetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 portIndex,
                                        HBA_PORTATTRIBUTES* attributes);
HBA_STATUS HBA_GetPortStatistics(HBA_HANDLE handle, HBA_UINT32 portIndex, HBA_PORTSTATISTICS* statistics);
/* The zero-terminated file path of the vendor library that serves adapter
 * `adapterIndex`, written into a buffer of HBA_LIBRARY_PATH_SIZE bytes; the
 * returned pointer is the path (null when there is none). */
char* HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* libraryPath);

#ifdef __cplusplus
}  // extern "C"
#endif

/* ---- layouts ------------------------------------------------------------- */
#ifdef __cplusplus
static_assert(sizeof(HBA_WWN) == 8, "HBA_WWN");
static_assert(sizeof(HBA_ADAPTERATTRIBUTES) == 2192, "HBA_ADAPTERATTRIBUTES");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, SerialNumber) == 64, "SerialNumber");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, Model) == 128, "Model");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, ModelDescription) == 384, "ModelDescription");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, NodeWWN) == 640, "NodeWWN");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, NodeSymbolicName) == 648, "NodeSymbolicName");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, HardwareVersion) == 904, "HardwareVersion");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, DriverVersion) == 1160, "DriverVersion");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, OptionROMVersion) == 1416, "OptionROMVersion");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, FirmwareVersion) == 1672, "FirmwareVersion");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, VendorSpecificID) == 1928, "VendorSpecificID");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, NumberOfPorts) == 1932, "NumberOfPorts");
static_assert(offsetof(HBA_ADAPTERATTRIBUTES, DriverName) == 1936, "DriverName");

static_assert(sizeof(HBA_PORTATTRIBUTES) == 632, "HBA_PORTATTRIBUTES");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortWWN) == 8, "PortWWN");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortFcId) == 16, "PortFcId");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortType) == 20, "PortType");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortState) == 24, "PortState");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortSupportedClassofService) == 28, "PortSupportedClassofService");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortSupportedFc4Types) == 32, "PortSupportedFc4Types");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortActiveFc4Types) == 64, "PortActiveFc4Types");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortSymbolicName) == 96, "PortSymbolicName");
static_assert(offsetof(HBA_PORTATTRIBUTES, OSDeviceName) == 352, "OSDeviceName");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortSupportedSpeed) == 608, "PortSupportedSpeed");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortSpeed) == 612, "PortSpeed");
static_assert(offsetof(HBA_PORTATTRIBUTES, PortMaxFrameSize) == 616, "PortMaxFrameSize");
static_assert(offsetof(HBA_PORTATTRIBUTES, FabricName) == 620, "FabricName");
static_assert(offsetof(HBA_PORTATTRIBUTES, NumberofDiscoveredPorts) == 628, "NumberofDiscoveredPorts");

static_assert(sizeof(HBA_PORTSTATISTICS) == 120, "HBA_PORTSTATISTICS: 15 counters of 64 bits");
static_assert(offsetof(HBA_PORTSTATISTICS, LIPCount) == 40, "LIPCount");
static_assert(offsetof(HBA_PORTSTATISTICS, InvalidCRCCount) == 112, "InvalidCRCCount");
#endif

#endif /* VRK_FC_HBA_API_H */
