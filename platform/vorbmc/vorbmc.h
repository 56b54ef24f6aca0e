/* BMC access library (libvorbmc): handles, ROM environment variables, sensor
 * data records, FRU data, cells, the management log, raw OEM commands,
 * physical-location texts and the enclosure manager's command line.
 *
 * Our own declaration of the calls the suite makes.  The layouts of the
 * handle, SDR, FRU, cell and log records are the library's; the offsets the
 * callers read are pinned below and must be checked against the real
 * library before a build for the target.  Every call is re-entrant and may
 * be made from any thread.
 */
#ifndef VORBMC_H
#define VORBMC_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- physical location --------------------------------------------------
 * byte 0: class (high nibble) and kind (low nibble); bytes 1..7: sub-slot,
 * slot/socket, board or root port, cell/blade/root complex, chassis or
 * backplane, bay, enclosure or cabinet.  0xFF in a byte means "not set".
 * Tuples are copied and compared as 8 bytes. */
typedef struct physloc {
    uint8_t byte[8];
} physloc_t;

/* The "no location" tuple: every byte 0xFF. */
extern const physloc_t BMC_physloc_NULL;

/* Longest text of BMC_physloc_to_str, without the terminator. */
#define BMC_PHYSLOC_STR_MAX 23

/* Writes a zero-terminated text of at most BMC_PHYSLOC_STR_MAX characters
 * (the buffer must hold 24 bytes); returns 0. */
int BMC_physloc_to_str(physloc_t location, char* buffer);
/* Reads a text written by BMC_physloc_to_str; 0, or non-zero (location set
 * to BMC_physloc_NULL) for a text of another form. */
int BMC_str_to_physloc(const char* text, physloc_t* location);

/* ---- sensor data records ------------------------------------------------ */
#define BMC_SDR_RAW_MAX 64
typedef struct BMC_SDR {
    /* clang-format off */
    uint8_t raw[BMC_SDR_RAW_MAX]; /* the IPMI record: record type at 3, entity id of a FRU locator at 12 */
    uint8_t rawLength;
    uint8_t recordType;          /* 1 full, 2 compact, 0x11 FRU device locator */
    uint8_t sensorType;          /* 0x0C memory */
    uint8_t eventReadingType;
    uint8_t unitsFlags;
    uint8_t unitsBase;
    uint8_t unitsModifier;
    uint8_t entityId;            /* 0x20 memory device, 0x08 memory riser */
    uint8_t hasOemExtension;     /* non-zero when the record carries the maker's extension */
    char name[17];               /* zero-terminated */
    physloc_t physloc;           /* the location the library attaches */
    uint32_t index;              /* position in the handle's list */
    /* clang-format on */
} BMC_SDR;

/* ---- handle record ------------------------------------------------------ */
#define BMC_HANDLE_SIZE 688
#define BMC_GUID_MAX 48
typedef struct BMC_handle {
    /* clang-format off */
    uint32_t magic;            /* 0: set while open */
    uint32_t interfaceType;    /* 4: 11 on the large partitionable platform */
    uint16_t reserved0;        /* 8 */
    uint16_t productId;        /* 10: 0x1002 large partitionable, 0x1000/0x1001 cell-based, 0x1201/0x1202 blade */
    uint32_t session;          /* 12: the library's session number */
    uint32_t partitionNumber;  /* 16: partition information */
    uint32_t groupAPropertyId; /* 20: id of the partition's "Group A" property */
    uint32_t nSDRs;            /* 24: number of sensor data records */
    uint32_t blade;            /* 28: non-zero on a blade server */
    char guid[BMC_GUID_MAX];   /* 32: system GUID text, zero-terminated, may be empty */
    BMC_SDR* sdrs;             /* the records, owned by the library until BMC_close */
    uint8_t reserved2[BMC_HANDLE_SIZE - 80 - sizeof(BMC_SDR*)];
    /* clang-format on */
} BMC_handle;

/* Error codes (any other non-zero value is an interface error as well). */
#define BMC_OK 0
#define BMC_E_UNREACHABLE 1 /* no BMC answers */
#define BMC_E_NOT_OPEN 2    /* the handle is not open */
#define BMC_E_BAD_ARGUMENT 3
#define BMC_E_EV_NOT_FOUND 0x40 /* the ROM environment variable does not exist */
#define BMC_E_EV_IO 0x41        /* the variable could not be read or written */
#define BMC_E_EAGAIN (-11)      /* BMC_sensor_read: try again */
#define BMC_E_FRU_PARTIAL 0x601 /* BMC_FRU_read: filled, with an error */

/* Opens a handle: 0 with the record filled, else an error code.  The second
 * argument selects options (0), the third names the client; any value. */
int BMC_open(BMC_handle* handle, int options, int client);
int BMC_close(BMC_handle* handle);
/* The text of an error code; never null. */
const char* BMC_strerror(int code);

/* ---- ROM environment variables ------------------------------------------
 * BMC_EV_get: *length is the capacity of buffer on entry and the number of
 * bytes stored on return; never writes more than the capacity.  Returns 0,
 * BMC_E_EV_NOT_FOUND for a variable that does not exist, or another error. */
int BMC_EV_get(BMC_handle* handle, const char* name, void* buffer, uint16_t* length);
/* Stores length bytes under name; 0, or an error code. */
int BMC_EV_set(BMC_handle* handle, const char* name, const void* buffer, uint16_t length);

/* Bracket around ROM variable reads on the large partitionable platform. */
int BMC_open_TUBO(BMC_handle* handle);
int BMC_close_TUBO(BMC_handle* handle);

/* ---- management log ----------------------------------------------------- */
#define BMC_RKL_ENTRY_SIZE 344
#define BMC_RKL_TEXT_MAX 300
typedef struct BMC_RKL_entry {
    /* clang-format off */
    int32_t entryNumber;       /* 0: in, 0 asks for the first; out, -1 when none is left */
    uint32_t timestamp;        /* 4: seconds since 1970 */
    uint8_t severity;          /* 8 */
    uint8_t reserved0[8];      /* 9 */
    uint8_t code;              /* 17 */
    uint16_t entryClass;       /* 18 */
    uint16_t locationKind;     /* 20 */
    uint16_t reserved1;        /* 22 */
    uint8_t socket;            /* 24 */
    uint8_t slot;              /* 25 */
    uint8_t reserved2[6];      /* 26 */
    char text[BMC_RKL_TEXT_MAX]; /* 32: zero-terminated description */
    uint8_t reserved3[BMC_RKL_ENTRY_SIZE - 32 - BMC_RKL_TEXT_MAX];
    /* clang-format on */
} BMC_RKL_entry;

/* Entry classes the suite interprets. */
#define BMC_RKL_CLASS_SHUTDOWN 2 /* code 1..4: the cause of the last shutdown */
#define BMC_RKL_CLASS_POST 3     /* code: a power-on self-test error; text: its message */
#define BMC_RKL_CLASS_CPU 5

/* Fills the entry after entry->entryNumber (0 = the first); 0, or an error. */
int BMC_RKL_get_entry(BMC_handle* handle, BMC_RKL_entry* entry, int options);

/* ---- sensors, raw commands, FRU data, cells ----------------------------- */
#define BMC_SENSOR_READING_SIZE 28
typedef struct BMC_sensor_reading {
    uint8_t reserved[12];
    uint8_t raw[4]; /* 12..15: raw reading; byte 12 = memory error count */
    uint8_t reserved2[12];
} BMC_sensor_reading;

/* 0 with the reading, BMC_E_EAGAIN, or another error. */
int BMC_sensor_read(BMC_handle* handle, const BMC_SDR* record, BMC_sensor_reading* reading);

/* Raw OEM command: writes at most responseLength bytes; 0, or an error. */
int BMC_CmdRsp(BMC_handle* handle, const uint8_t* request, int requestLength, uint8_t* response,
               int responseLength);

/* Reads a property into buffer (at most size bytes); 0, or an error. */
int BMC_property_get(BMC_handle* handle, uint32_t propertyId, int index, int options, uint32_t size,
                     void* buffer);

#define BMC_CELL_MAX 16
#define BMC_CELL_DIMM_MAX 64
typedef struct BMC_CellDimm {
    uint8_t socketId;
    uint8_t sizeExponent; /* module size is 2 to this power */
    uint8_t state;        /* 3: not counted */
    uint8_t presence;     /* 0xFF: entry unused */
} BMC_CellDimm;
typedef struct BMC_CellInfo {
    physloc_t physloc; /* byte 4 = the cell number */
    uint32_t nDimms;
    BMC_CellDimm dimms[BMC_CELL_DIMM_MAX];
} BMC_CellInfo;

/* 0 with *info pointing at a record the library owns until BMC_close. */
int BMC_CellInfo_get(BMC_handle* handle, int cell, const BMC_CellInfo** info);

typedef struct BMC_FRU {
    /* clang-format off */
    uint32_t spdKind;          /* 2 SDRAM/DDR/DDR2, 3 DDR3, other */
    uint8_t spd[256];
    uint32_t moduleSize;       /* bytes */
    uint8_t productNameTypeLength; /* low 6 bits: length of the product name */
    char productName[64];      /* zero-terminated */
    void* allocation;          /* the library's, released by BMC_FRU_free */
    /* clang-format on */
} BMC_FRU;

/* 0 filled; BMC_E_FRU_PARTIAL filled with an error; other: failed.  Call
 * BMC_FRU_free after every read, failed ones included. */
int BMC_FRU_read(BMC_handle* handle, const BMC_SDR* record, int options, BMC_FRU* fru);
void BMC_FRU_free(BMC_FRU* fru);

/* ---- enclosure manager command line ------------------------------------- */
#define YB_CLI_NAME_SIZE 240
#define YB_CLI_OPTIONS_SIZE 8000
typedef struct YB_CLI_command {
    char name[YB_CLI_NAME_SIZE];       /* 0: zero-terminated command name */
    char options[YB_CLI_OPTIONS_SIZE]; /* 240: zero-terminated option text */
    uint8_t reserved[256];             /* 8240: zero */
} YB_CLI_command;

typedef struct YB_CLI_output {
    uint32_t capacity; /* bytes the buffer holds */
    char* buffer;
} YB_CLI_output;

#define YB_CLI_E_TIMEOUT 221
#define YB_CLI_E_BUFFER_TOO_SMALL 238
#define YB_CLI_E_NULL_BUFFER 170

/* 0: carried and answered, *response tells the outcome; else an interface
 * error.  Writes at most the capacity of each output buffer. */
int YB_CLI_Exec(BMC_handle* handle, YB_CLI_command* command, uint8_t* response, YB_CLI_output* out,
                YB_CLI_output* err);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(physloc_t) == 8, "physloc_t is 8 bytes");
static_assert(sizeof(BMC_handle) == BMC_HANDLE_SIZE, "handle record size");
static_assert(offsetof(BMC_handle, interfaceType) == 4, "interface type at 4");
static_assert(offsetof(BMC_handle, productId) == 10, "product id at 10");
static_assert(offsetof(BMC_handle, guid) == 32, "GUID text at 32");
static_assert(sizeof(BMC_sensor_reading) == BMC_SENSOR_READING_SIZE, "sensor reading buffer");
static_assert(offsetof(BMC_sensor_reading, raw) == 12, "reading at 12");
static_assert(sizeof(BMC_RKL_entry) == BMC_RKL_ENTRY_SIZE, "management-log entry");
static_assert(offsetof(BMC_RKL_entry, code) == 17 && offsetof(BMC_RKL_entry, entryClass) == 18 &&
                  offsetof(BMC_RKL_entry, locationKind) == 20 && offsetof(BMC_RKL_entry, socket) == 24 &&
                  offsetof(BMC_RKL_entry, slot) == 25,
              "management-log entry fields");
static_assert(sizeof(YB_CLI_command) == 8496, "enclosure-manager command block");
static_assert(offsetof(YB_CLI_command, options) == 240 && offsetof(YB_CLI_command, reserved) == 8240,
              "enclosure-manager command block fields");
static_assert(sizeof(BMC_CellDimm) == 4, "cell DIMM entry");
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(YB_CLI_output) == 8, "output descriptor on the 32-bit target");
#endif
#endif

#endif /* VORBMC_H */
