// The CSMI requests, one wrapper each, and the driver's two carrier
// requests.  Each sets the header of the caller's buffer and sends it
// through SasDeviceIoControl.
#include <cstring>

#include "CsmiAccess.h"

namespace {

int send(SasHandle* handle, unsigned code, void* buffer, uint32_t size) {
    CsmiHeader header;
    std::memcpy(&header, buffer, sizeof header);
    header.uLength = size - static_cast<uint32_t>(sizeof(CsmiHeader));
    header.uTimeout = CSMI_TIMEOUT_SECONDS;
    header.uReturnCode = CSMI_STATUS_SUCCESS;
    std::memcpy(buffer, &header, sizeof header);
    return SasDeviceIoControl(handle, code, buffer, static_cast<int>(size), nullptr);
}

template <typename Buffer>
int sendFixed(SasHandle* handle, unsigned code, Buffer* buffer) {
    return send(handle, code, buffer, sizeof(Buffer));
}

// A request whose size the caller gives: at least the header, at most
// CSMI_MAX_CALLER_BUFFER bytes.
int sendSized(SasHandle* handle, unsigned code, int size, void* buffer) {
    if (!buffer || size < static_cast<int>(sizeof(CsmiHeader)) || size > CSMI_MAX_CALLER_BUFFER) return -1;
    return send(handle, code, buffer, static_cast<uint32_t>(size));
}

}  // namespace

int CsmiSasGetDriverInfo(SasHandle* handle, CsmiDriverInfoBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_DRIVER_INFO, buffer);
}

int CsmiSasGetControllerConfig(SasHandle* handle, CsmiControllerConfigBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_CNTLR_CONFIG, buffer);
}

int CsmiSasGetControllerStatus(SasHandle* handle, CsmiControllerStatusBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_CNTLR_STATUS, buffer);
}

int CsmiSasGetRaidInfo(SasHandle* handle, CsmiRaidInfoBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_RAID_INFO, buffer);
}

int CsmiSasGetRaidConfig(SasHandle* handle, int size, void* buffer) {
    return sendSized(handle, CSMI_CC_GET_RAID_CONFIG, size, buffer);
}

int CsmiSasGetPhyInfo(SasHandle* handle, CsmiPhyInfoBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_PHY_INFO, buffer);
}

int CsmiSasSmpPassThru(SasHandle* handle, CsmiSmpPassThruBuffer* buffer) {
    const int rc = sendFixed(handle, CSMI_CC_SMP_PASSTHRU, buffer);
    if (rc != 0) return rc;
    // The response frame: frame type, function, function result.
    return buffer->bConnectionStatus != 0 || buffer->abResponse[2] != 0 ? -2 : 0;
}

int CsmiSasSspPassThru(SasHandle* handle, void** /*out*/, CsmiSspPassThruBuffer* buffer) {
    const int rc = send(handle, CSMI_CC_SSP_PASSTHRU, buffer, CSMI_SSP_BUFFER_BYTES + buffer->uDataLength);
    if (rc != 0) return rc;
    return buffer->bConnectionStatus != 0 || buffer->abResponseLength[1] != 0 ? -2 : 0;
}

int CsmiSasStpPassThru(SasHandle* handle, void** /*out*/, CsmiStpPassThruBuffer* buffer) {
    return send(handle, CSMI_CC_STP_PASSTHRU, buffer, CSMI_STP_BUFFER_BYTES + buffer->uDataLength);
}

int CsmiSasGetSataSignature(SasHandle* handle, CsmiSataSignatureBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_SATA_SIGNATURE, buffer);
}

int CsmiSasGetScsiAddress(SasHandle* handle, CsmiScsiAddressBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_SCSI_ADDRESS, buffer);
}

int CsmiSasGetDeviceAddress(SasHandle* handle, CsmiDeviceAddressBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_DEVICE_ADDRESS, buffer);
}

int CsmiSasGetConnectorInfo(SasHandle* handle, CsmiConnectorInfoBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_CONNECTOR_INFO, buffer);
}

int CsmiSasGetLocation(SasHandle* handle, int size, void* buffer) {
    return sendSized(handle, CSMI_CC_GET_LOCATION, size, buffer);
}

int CsmiSasGetKelvoCarrierInfo(SasHandle* handle, CsmiCarrierInfoBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_GET_CARRIER_INFO, buffer);
}

int CsmiSasReadI2C(SasHandle* handle, CsmiCarrierBusBuffer* buffer) {
    return sendFixed(handle, CSMI_CC_READ_CARRIER_BUS, buffer);
}
