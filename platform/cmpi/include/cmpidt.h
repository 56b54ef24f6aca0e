/* CMPI 2.0 data types: scalar types, type codes, value states, return
 * codes, the value union, data and status records, and the encapsulated
 * types.  Names and numeric values follow The Open Group's CMPI 2.0
 * technical standard so that a provider built here links unchanged against
 * an object manager's own CMPI layer. */
#ifndef CMPIDT_H
#define CMPIDT_H

#include "cmpios.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Version of the standard this layer implements. */
#define CMPIVersion100 100
#define CMPIVersion200 200
#define CMPICurrentVersion CMPIVersion200
#ifndef CMPI_VERSION
/* A build may define CMPI_VERSION beforehand and keep its own value; CMPICurrentVersion stays 200
   either way. */
#define CMPI_VERSION CMPIVersion200
#endif

typedef struct _CMPIBroker CMPIBroker;
typedef struct _CMPIBrokerFT CMPIBrokerFT;
typedef struct _CMPIBrokerEncFT CMPIBrokerEncFT;
typedef struct _CMPIBrokerExtFT CMPIBrokerExtFT;
typedef struct _CMPIBrokerMemFT CMPIBrokerMemFT;
typedef struct _CMPIContext CMPIContext;
typedef struct _CMPIContextFT CMPIContextFT;
typedef struct _CMPIResult CMPIResult;
typedef struct _CMPIResultFT CMPIResultFT;
typedef struct _CMPIInstance CMPIInstance;
typedef struct _CMPIInstanceFT CMPIInstanceFT;
typedef struct _CMPIObjectPath CMPIObjectPath;
typedef struct _CMPIObjectPathFT CMPIObjectPathFT;
typedef struct _CMPIArgs CMPIArgs;
typedef struct _CMPIArgsFT CMPIArgsFT;
typedef struct _CMPIString CMPIString;
typedef struct _CMPIStringFT CMPIStringFT;
typedef struct _CMPIArray CMPIArray;
typedef struct _CMPIArrayFT CMPIArrayFT;
typedef struct _CMPIDateTime CMPIDateTime;
typedef struct _CMPIDateTimeFT CMPIDateTimeFT;
typedef struct _CMPIEnumeration CMPIEnumeration;
typedef struct _CMPIEnumerationFT CMPIEnumerationFT;
typedef struct _CMPIError CMPIError;
typedef struct _CMPIErrorFT CMPIErrorFT;
/* Select expressions, predicates and classes are opaque to providers of
 * this suite. */
typedef struct _CMPISelectExp CMPISelectExp;
typedef struct _CMPISelectCond CMPISelectCond;
typedef struct _CMPISubCond CMPISubCond;
typedef struct _CMPIPredicate CMPIPredicate;
typedef struct _CMPIConstClass CMPIConstClass;

typedef struct _CMPIInstanceMI CMPIInstanceMI;
typedef struct _CMPIInstanceMIFT CMPIInstanceMIFT;
typedef struct _CMPIAssociationMI CMPIAssociationMI;
typedef struct _CMPIAssociationMIFT CMPIAssociationMIFT;
typedef struct _CMPIMethodMI CMPIMethodMI;
typedef struct _CMPIMethodMIFT CMPIMethodMIFT;
typedef struct _CMPIIndicationMI CMPIIndicationMI;
typedef struct _CMPIIndicationMIFT CMPIIndicationMIFT;

/* Scalar types. */
typedef unsigned char CMPIBoolean;
typedef unsigned short CMPIChar16;
typedef unsigned char CMPIUint8;
typedef unsigned short CMPIUint16;
/* int and long long are used rather than long, whose width differs between platforms. These types
   cross a binary boundary in the function tables, so their widths must not change. */
typedef unsigned int CMPIUint32;
typedef unsigned long long CMPIUint64;
typedef signed char CMPISint8;
typedef short CMPISint16;
typedef int CMPISint32;
typedef long long CMPISint64;
typedef float CMPIReal32;
typedef double CMPIReal64;

typedef unsigned short CMPIType;
typedef unsigned short CMPIValueState;
typedef unsigned int CMPICount;
typedef unsigned int CMPIFlags;
typedef int CMPIVersion;
typedef void* CMPIMsgFileHandle;
typedef void* CMPIGcStat;
typedef unsigned int CMPIErrorType;
typedef unsigned int CMPIErrorSeverity;
typedef unsigned int CMPIErrorProbableCause;
typedef unsigned int CMPIErrorSrcFormat;
typedef unsigned int CMPIrequestType;

/* CMPIBoolean is one byte wide, so reduce a mask result to 0 or 1 before storing it: 0x100 stored
   directly becomes 0. */
#define CMPI_true 1
#define CMPI_false 0

/* Type codes. */
#define CMPI_null 0
/* The simple, real, integer and encapsulated groups use separate bits, so membership is tested
   with a mask. A group name has the same number as its first member: CMPI_SIMPLE and CMPI_boolean
   are both 2. CMPI_null has no bits and matches no mask. */
#define CMPI_SIMPLE (2)
#define CMPI_boolean (2 + 0)
#define CMPI_char16 (2 + 1)

#define CMPI_REAL ((2) << 2)
#define CMPI_real32 ((2 + 0) << 2)
#define CMPI_real64 ((2 + 1) << 2)

#define CMPI_UINT ((8) << 4)
#define CMPI_uint8 ((8 + 0) << 4)
#define CMPI_uint16 ((8 + 1) << 4)
#define CMPI_uint32 ((8 + 2) << 4)
#define CMPI_uint64 ((8 + 3) << 4)
/* Signed codes contain the unsigned bit too: CMPI_uint8 is 0x80, CMPI_sint8 is 0xC0. Recognise a
   signed type by (type & CMPI_SINT) == CMPI_SINT, since a plain non-zero test also accepts
   unsigned types. */
#define CMPI_SINT ((8 + 4) << 4)
#define CMPI_sint8 ((8 + 4) << 4)
#define CMPI_sint16 ((8 + 5) << 4)
#define CMPI_sint32 ((8 + 6) << 4)
#define CMPI_sint64 ((8 + 7) << 4)
/* 0x80 | 0xC0 gives 0xC0, the same number as CMPI_sint8. Use it as a mask for the integer types; a
   test for equality would match sint8 alone. */
#define CMPI_INTEGER ((CMPI_UINT | CMPI_SINT))

/* Encapsulated codes have 0x1000 set and an empty low byte, so the masks of the other groups miss
   them: CMPI_string is 0x1600. */
#define CMPI_ENC ((16) << 8)
#define CMPI_instance ((16 + 0) << 8)
#define CMPI_ref ((16 + 1) << 8)
#define CMPI_args ((16 + 2) << 8)
#define CMPI_class ((16 + 3) << 8)
#define CMPI_filter ((16 + 4) << 8)
#define CMPI_enumeration ((16 + 5) << 8)
#define CMPI_string ((16 + 6) << 8)
#define CMPI_chars ((16 + 7) << 8)
#define CMPI_dateTime ((16 + 8) << 8)
#define CMPI_ptr ((16 + 9) << 8)
#define CMPI_charsptr ((16 + 10) << 8)

/* A single flag, 0x2000, joined to the element's code. CMPI_uint16A is 0x2090, and clearing the
   flag gives back 0x90, CMPI_uint16. */
#define CMPI_ARRAY ((1) << 13)
#define CMPI_SIMPLEA (CMPI_ARRAY | CMPI_SIMPLE)
#define CMPI_booleanA (CMPI_ARRAY | CMPI_boolean)
#define CMPI_char16A (CMPI_ARRAY | CMPI_char16)
#define CMPI_REALA (CMPI_ARRAY | CMPI_REAL)
#define CMPI_real32A (CMPI_ARRAY | CMPI_real32)
#define CMPI_real64A (CMPI_ARRAY | CMPI_real64)
#define CMPI_UINTA (CMPI_ARRAY | CMPI_UINT)
#define CMPI_uint8A (CMPI_ARRAY | CMPI_uint8)
#define CMPI_uint16A (CMPI_ARRAY | CMPI_uint16)
#define CMPI_uint32A (CMPI_ARRAY | CMPI_uint32)
#define CMPI_uint64A (CMPI_ARRAY | CMPI_uint64)
#define CMPI_SINTA (CMPI_ARRAY | CMPI_SINT)
#define CMPI_sint8A (CMPI_ARRAY | CMPI_sint8)
#define CMPI_sint16A (CMPI_ARRAY | CMPI_sint16)
#define CMPI_sint32A (CMPI_ARRAY | CMPI_sint32)
#define CMPI_sint64A (CMPI_ARRAY | CMPI_sint64)
#define CMPI_INTEGERA (CMPI_ARRAY | CMPI_INTEGER)
#define CMPI_ENCA (CMPI_ARRAY | CMPI_ENC)
#define CMPI_stringA (CMPI_ARRAY | CMPI_string)
#define CMPI_charsA (CMPI_ARRAY | CMPI_chars)
#define CMPI_dateTimeA (CMPI_ARRAY | CMPI_dateTime)
#define CMPI_instanceA (CMPI_ARRAY | CMPI_instance)
#define CMPI_refA (CMPI_ARRAY | CMPI_ref)
#define CMPI_charsptrA (CMPI_ARRAY | CMPI_charsptr)

/* Key value types of object paths. */
#define CMPI_keyInteger (0x1000 | CMPI_INTEGER)
/* CMPI_string already contains 0x1000, so this equals CMPI_string, and CMPI_keyRef equals
   CMPI_ref. The integer and boolean key codes, 0x10C0 and 0x1002, differ from their plain types
   and also pass a CMPI_ENC mask test. */
#define CMPI_keyString (0x1000 | CMPI_string)
#define CMPI_keyBoolean (0x1000 | CMPI_boolean)
#define CMPI_keyRef (0x1000 | CMPI_ref)

/* Value states. */
#define CMPI_goodValue (0)
/* States are separate bits that can be combined: a key without a value is 0x300. A good key value
   has state 0x200, so comparing with CMPI_goodValue would reject it; test for the null bit
   instead. */
#define CMPI_nullValue (1 << 8)
#define CMPI_keyValue (2 << 8)
#define CMPI_notFound (4 << 8)
#define CMPI_badValue (0x80 << 8)

/* Invocation flags (context entry CMPIInvocationFlags). */
#define CMPI_FLAG_LocalOnly 1
#define CMPI_FLAG_DeepInheritance 2
#define CMPI_FLAG_IncludeQualifiers 4
#define CMPI_FLAG_IncludeClassOrigin 8

/* Standard context entry names. */
#define CMPIInitNameSpace "CMPIInitNameSpace"
/* Context entries are looked up by these strings. Each macro expands to its own name in quotes, so
   code that includes this header cannot use the name for a variable. */
#define CMPIInvocationFlags "CMPIInvocationFlags"
#define CMPIPrincipal "CMPIPrincipal"
#define CMPISelectCondType "CMPISelectCondType"
#define CMPIAcceptLanguage "CMPIAcceptLanguage"
#define CMPIContentLanguage "CMPIContentLanguage"
#define CMPIRole "CMPIRole"

/* Object manager capabilities (CMPIBrokerFT::brokerCapabilities). */
#define CMPI_MB_Class_0 0x00000001
/* The classes are cumulative: 3 includes class 0's bit and 7 includes class 1's. Compare (caps &
   mask) == mask, because a class 0 broker also gives a non-zero result against CMPI_MB_Class_2.
   The same holds for schema, 0x3000, which includes the qualifier bit 0x1000. */
#define CMPI_MB_Class_1 0x00000003
#define CMPI_MB_Class_2 0x00000007
#define CMPI_MB_Supports_PropertyMI 0x00000100
#define CMPI_MB_Supports_IndicationMI 0x00000200
#define CMPI_MB_Supports_IndicationPolling 0x00000400
#define CMPI_MB_Supports_QueryNormalization 0x00000800
#define CMPI_MB_Supports_Qualifier 0x00001000
#define CMPI_MB_Supports_Schema 0x00003000
#define CMPI_MB_Supports_Extended_Error 0x00004000
#define CMPI_MB_OSEncapsulationSupport 0x80000000

/* Return codes. */
typedef enum _CMPIrc {
    CMPI_RC_OK = 0,
    /* Codes 1 to 17 have the numbers of the CIM status codes, so the explicit values must stay as
       they are. */
    CMPI_RC_ERR_FAILED = 1,
    CMPI_RC_ERR_ACCESS_DENIED = 2,
    CMPI_RC_ERR_INVALID_NAMESPACE = 3,
    CMPI_RC_ERR_INVALID_PARAMETER = 4,
    CMPI_RC_ERR_INVALID_CLASS = 5,
    CMPI_RC_ERR_NOT_FOUND = 6,
    CMPI_RC_ERR_NOT_SUPPORTED = 7,
    CMPI_RC_ERR_CLASS_HAS_CHILDREN = 8,
    CMPI_RC_ERR_CLASS_HAS_INSTANCES = 9,
    CMPI_RC_ERR_INVALID_SUPERCLASS = 10,
    CMPI_RC_ERR_ALREADY_EXISTS = 11,
    CMPI_RC_ERR_NO_SUCH_PROPERTY = 12,
    CMPI_RC_ERR_TYPE_MISMATCH = 13,
    CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED = 14,
    CMPI_RC_ERR_INVALID_QUERY = 15,
    CMPI_RC_ERR_METHOD_NOT_AVAILABLE = 16,
    CMPI_RC_ERR_METHOD_NOT_FOUND = 17,
    /* This code and the next are answers of a provider's cleanup that ask to stay loaded. They are
       not failures, although they differ from CMPI_RC_OK. */
    CMPI_RC_DO_NOT_UNLOAD = 50,
    CMPI_RC_NEVER_UNLOAD = 51,
    CMPI_RC_ERR_INVALID_HANDLE = 60,
    CMPI_RC_ERR_INVALID_DATA_TYPE = 61,
    CMPI_RC_ERROR_SYSTEM = 100,
    CMPI_RC_ERROR = 200
} CMPIrc;

/* Severity levels of CMPIBrokerEncFT::logMessage. */
#define CMPI_SEV_ERROR 1
/* The numbers do not rise with severity: info is 2 and warning is 3, so a threshold of 2 would
   keep information and drop warnings. */
#define CMPI_SEV_INFO 2
#define CMPI_SEV_WARNING 3
#define CMPI_DEV_DEBUG 4

/* Trace levels of CMPIBrokerEncFT::trace. */
#define CMPI_LEV_INFO 1
/* This scale is separate from the severities above: 2 means warning here but information there. */
#define CMPI_LEV_WARNING 2
#define CMPI_LEV_VERBOSE 3

typedef union _CMPIValue {
    /* The members share one piece of storage, and the union does not record which was written. The
       type code kept beside it in CMPIData decides which member may be read. */
    CMPIUint64 uint64;
    CMPIUint32 uint32;
    CMPIUint16 uint16;
    CMPIUint8 uint8;
    CMPISint64 sint64;
    CMPISint32 sint32;
    CMPISint16 sint16;
    CMPISint8 sint8;
    CMPIReal64 real64;
    CMPIReal32 real32;
    CMPIBoolean boolean;
    CMPIChar16 char16;

    /* Copying the union copies a pointer and not the object behind it, so both copies refer to the
       same object. */
    CMPIInstance* inst;
    CMPIObjectPath* ref;
    CMPIArgs* args;
    CMPIConstClass* cls;
    CMPISelectExp* filter;
    CMPIEnumeration* Enum;
    CMPIArray* array;
    CMPIString* string;
    char* chars;
    CMPIDateTime* dateTime;
    void* dataPtr;

    CMPISint8 Byte;
    CMPISint16 Short;
    CMPISint32 Int;
    CMPISint64 Long;
    CMPIReal32 Float;
    CMPIReal64 Double;
} CMPIValue;

typedef struct _CMPIData {
    CMPIType type;
    /* Look at state before value: with the null or not-found bit set, value holds nothing to use. */
    CMPIValueState state;
    CMPIValue value;
} CMPIData;

typedef CMPIData CMPIAccessor(const char* name, void* parm);

typedef struct _CMPIStatus {
    CMPIrc rc;
    CMPIString* msg;
} CMPIStatus;

/* The encapsulated types: a handle for the implementation and its function
 * table (cmpift.h). */
struct _CMPIContext {
    /* The encapsulated types share this layout. One constant table can serve many objects, while
       hdl leads to what belongs to a single object. */
    void* hdl;
    const CMPIContextFT* ft;
};
struct _CMPIResult {
    void* hdl;
    const CMPIResultFT* ft;
};
struct _CMPIInstance {
    void* hdl;
    const CMPIInstanceFT* ft;
};
struct _CMPIObjectPath {
    void* hdl;
    const CMPIObjectPathFT* ft;
};
struct _CMPIArgs {
    void* hdl;
    const CMPIArgsFT* ft;
};
struct _CMPIString {
    void* hdl;
    const CMPIStringFT* ft;
};
struct _CMPIArray {
    void* hdl;
    const CMPIArrayFT* ft;
};
struct _CMPIDateTime {
    void* hdl;
    const CMPIDateTimeFT* ft;
};
struct _CMPIEnumeration {
    void* hdl;
    const CMPIEnumerationFT* ft;
};
struct _CMPIError {
    void* hdl;
    const CMPIErrorFT* ft;
};

#ifdef __cplusplus
}
#endif

#endif /* CMPIDT_H */
