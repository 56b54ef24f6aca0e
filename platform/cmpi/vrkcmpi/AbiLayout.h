// Layout checks: the CMPI records must match the CMPI 2.0 ABI of the target
// object manager, so a provider built here links there unchanged.  Offsets
// are in units of the pointer size p.  Checked in the host's own build and in
// the 32-bit layout program (tests/ILP32).
#pragma once

#include <cmpift.h>

#include <cstddef>

namespace VRK::cmpi::abi {

// Compares the layout and constant values that the included CMPI headers give with fixed numbers
// while the code is being compiled, so a mismatch stops the build and names the record at fault.
// The checks go from the broker record to its up-call table, then to the data and status records
// passed by value, then to the provider tables and last to the numeric codes. Offsets are written
// as multiples of p, so one list of checks serves both pointer sizes. Nothing here runs or takes
// up storage at run time.
constexpr std::size_t p = sizeof(void*);
// brokerCapabilities and brokerVersion (two 32-bit fields) and brokerName:
// 12 bytes on ILP32, 16 on LP64.
constexpr std::size_t brokerFTHeader = (p == 4) ? 12 : 16;

// Five pointers in a row: 0, 8, 16, 24 and 32 on LP64. The constructor in Broker.cpp fills the
// record by position in this same order.
static_assert(offsetof(CMPIBroker, hdl) == 0, "CMPIBroker.hdl");
static_assert(offsetof(CMPIBroker, bft) == p, "CMPIBroker.bft");
static_assert(offsetof(CMPIBroker, eft) == 2 * p, "CMPIBroker.eft");
static_assert(offsetof(CMPIBroker, xft) == 3 * p, "CMPIBroker.xft");
static_assert(offsetof(CMPIBroker, mft) == 4 * p, "CMPIBroker.mft");

// From here each slot is the header plus its index times p. getInstance, index 5, lies at 12 + 5 *
// 4 = 32 on ILP32 and at 16 + 5 * 8 = 56 on LP64. A slot added or moved shifts those after it, and
// a caller would then reach the wrong function.
static_assert(offsetof(CMPIBrokerFT, prepareAttachThread) == brokerFTHeader, "bft header");
static_assert(offsetof(CMPIBrokerFT, attachThread) == brokerFTHeader + 1 * p, "attachThread");
static_assert(offsetof(CMPIBrokerFT, detachThread) == brokerFTHeader + 2 * p, "detachThread");
static_assert(offsetof(CMPIBrokerFT, deliverIndication) == brokerFTHeader + 3 * p, "deliverIndication");
static_assert(offsetof(CMPIBrokerFT, enumerateInstanceNames) == brokerFTHeader + 4 * p, "enumNames");
static_assert(offsetof(CMPIBrokerFT, getInstance) == brokerFTHeader + 5 * p, "getInstance");
static_assert(offsetof(CMPIBrokerFT, createInstance) == brokerFTHeader + 6 * p, "createInstance");
static_assert(offsetof(CMPIBrokerFT, modifyInstance) == brokerFTHeader + 7 * p, "modifyInstance");
static_assert(offsetof(CMPIBrokerFT, deleteInstance) == brokerFTHeader + 8 * p, "deleteInstance");
static_assert(offsetof(CMPIBrokerFT, execQuery) == brokerFTHeader + 9 * p, "execQuery");
static_assert(offsetof(CMPIBrokerFT, enumerateInstances) == brokerFTHeader + 10 * p, "enumerateInstances");
static_assert(offsetof(CMPIBrokerFT, associators) == brokerFTHeader + 11 * p, "associators");
static_assert(offsetof(CMPIBrokerFT, associatorNames) == brokerFTHeader + 12 * p, "associatorNames");
static_assert(offsetof(CMPIBrokerFT, references) == brokerFTHeader + 13 * p, "references");
static_assert(offsetof(CMPIBrokerFT, referenceNames) == brokerFTHeader + 14 * p, "referenceNames");
static_assert(offsetof(CMPIBrokerFT, invokeMethod) == brokerFTHeader + 15 * p, "invokeMethod");
static_assert(offsetof(CMPIBrokerFT, setProperty) == brokerFTHeader + 16 * p, "setProperty");
static_assert(offsetof(CMPIBrokerFT, getProperty) == brokerFTHeader + 17 * p, "getProperty");
// The extension comes after getProperty, so it leaves the offsets of the slots before it as they
// were.
static_assert(offsetof(CMPIBrokerFT, restartProviders) == brokerFTHeader + 18 * p, "restart extension slot");
// 19 slots give 12 + 76 = 88 bytes on ILP32 and 16 + 152 = 168 on LP64, so nothing may follow
// restartProviders.
static_assert(sizeof(CMPIBrokerFT) == brokerFTHeader + 19 * p, "CMPIBrokerFT size");

// CMPIData is returned by value (getProperty, getArg, getKey, invokeMethod),
// so its size is part of the calling convention: 12 bytes on ILP32 (the
// 8-byte union is 4-aligned there), 16 on LP64.
static_assert(sizeof(CMPIValue) == 8, "CMPIValue");
static_assert(offsetof(CMPIData, type) == 0 && offsetof(CMPIData, state) == 2, "CMPIData header");
// On LP64 the size check that follows leaves just offset 8: with the value at 4 the record would
// end at 12 bytes, not 16.
static_assert(offsetof(CMPIData, value) == 4 || (p == 8 && offsetof(CMPIData, value) == 8), "CMPIData.value");
static_assert(sizeof(CMPIData) == ((p == 4) ? 12 : 16), "CMPIData size");
// A 32-bit code and a message pointer: 4 + 4 bytes on ILP32, 4 + 4 of padding + 8 on LP64.
static_assert(sizeof(CMPIStatus) == 2 * p, "CMPIStatus size");
static_assert(sizeof(CMPIType) == 2 && sizeof(CMPIValueState) == 2, "type and state are 16-bit");

// Two 32-bit versions put miName at 8 for both pointer sizes, and the operations start at 8 + 2 *
// p. The last assertion has no semicolon because the line that uses the macro supplies it.
#define VRK_CHECK_MI(FT)                                           \
    static_assert(offsetof(FT, ftVersion) == 0, #FT ".ftVersion"); \
    static_assert(offsetof(FT, miVersion) == 4, #FT ".miVersion"); \
    static_assert(offsetof(FT, miName) == 8, #FT ".miName");       \
    static_assert(offsetof(FT, cleanup) == 8 + p, #FT ".cleanup")
VRK_CHECK_MI(CMPIInstanceMIFT);
VRK_CHECK_MI(CMPIAssociationMIFT);
VRK_CHECK_MI(CMPIMethodMIFT);
VRK_CHECK_MI(CMPIIndicationMIFT);
#undef VRK_CHECK_MI

// miName and cleanup take pointer slots 0 and 1, so the seventh operation is slot 8: offset 40 on
// ILP32, 72 on LP64. The three checks below count their operations in the same way.
static_assert(offsetof(CMPIInstanceMIFT, execQuery) == 8 + 8 * p, "instance MI has 7 operations");
static_assert(offsetof(CMPIAssociationMIFT, referenceNames) == 8 + 5 * p, "association MI has 4 operations");
static_assert(offsetof(CMPIMethodMIFT, invokeMethod) == 8 + 2 * p, "method MI has 1 operation");
static_assert(offsetof(CMPIIndicationMIFT, disableIndications) == 8 + 7 * p,
              "indication MI has 6 operations");

// Type codes, value states and return codes, against the standard's values.
static_assert(CMPI_boolean == 2 && CMPI_char16 == 3, "boolean, char16");
static_assert(CMPI_real32 == 8 && CMPI_real64 == 12, "reals");
static_assert(CMPI_uint8 == 128 && CMPI_uint16 == 144 && CMPI_uint32 == 160 && CMPI_uint64 == 176, "uints");
static_assert(CMPI_sint8 == 192 && CMPI_sint16 == 208 && CMPI_sint32 == 224 && CMPI_sint64 == 240, "sints");
static_assert(CMPI_instance == 4096 && CMPI_ref == 4352 && CMPI_args == 4608, "instance, ref, args");
static_assert(CMPI_string == 5632 && CMPI_chars == 5888 && CMPI_dateTime == 6144, "string, chars, datetime");
// The flag is a bit above the element codes, so the two combine by OR: an array of strings is 5632
// + 8192 = 13824.
static_assert(CMPI_ARRAY == 8192, "array flag");
// The states are separate bits and can be joined: a null key is 0x100 | 0x200 = 0x300.
static_assert(CMPI_goodValue == 0 && CMPI_nullValue == 0x100 && CMPI_keyValue == 0x200 &&
                  CMPI_notFound == 0x400 && CMPI_badValue == 0x8000,
              "value states");
// Providers and the object manager exchange these as plain numbers, so a renumbered constant would
// compile and yet report a different error.
static_assert(CMPI_RC_OK == 0 && CMPI_RC_ERR_FAILED == 1 && CMPI_RC_ERR_ACCESS_DENIED == 2 &&
                  CMPI_RC_ERR_INVALID_NAMESPACE == 3 && CMPI_RC_ERR_INVALID_PARAMETER == 4 &&
                  CMPI_RC_ERR_INVALID_CLASS == 5 && CMPI_RC_ERR_NOT_FOUND == 6 &&
                  CMPI_RC_ERR_NOT_SUPPORTED == 7 && CMPI_RC_ERR_ALREADY_EXISTS == 11 &&
                  CMPI_RC_ERR_NO_SUCH_PROPERTY == 12 && CMPI_RC_ERR_TYPE_MISMATCH == 13 &&
                  CMPI_RC_ERR_METHOD_NOT_FOUND == 17 && CMPI_RC_DO_NOT_UNLOAD == 50 &&
                  CMPI_RC_NEVER_UNLOAD == 51 && CMPI_RC_ERR_INVALID_DATA_TYPE == 61 &&
                  CMPI_RC_ERROR_SYSTEM == 100,
              "return codes");
// The restart capability bit lies outside the bits the standard assigns.
static_assert((VRK_CMPI_MB_Supports_ProviderRestart &
               (CMPI_MB_Class_2 | CMPI_MB_Supports_PropertyMI | CMPI_MB_Supports_IndicationMI |
                CMPI_MB_Supports_IndicationPolling | CMPI_MB_Supports_QueryNormalization |
                CMPI_MB_Supports_Schema | CMPI_MB_Supports_Extended_Error |
                CMPI_MB_OSEncapsulationSupport)) == 0,
              "restart bit unassigned");

}  // namespace VRK::cmpi::abi
