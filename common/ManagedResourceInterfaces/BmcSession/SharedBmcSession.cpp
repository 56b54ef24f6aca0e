#include "SharedBmcSession.h"

namespace VRK {

SharedBmcSession::~SharedBmcSession() {
    if (_references > 0) BMC_close(&_handle);
}

int SharedBmcSession::acquire() {
    if (_references == 0) {
        int rc = BMC_open(&_handle, 0, _client);
        if (rc != 0) return rc;
    }
    ++_references;
    return 0;
}

void SharedBmcSession::release() {
    if (_references == 0) return;
    if (--_references == 0) BMC_close(&_handle);
}

}  // namespace VRK
