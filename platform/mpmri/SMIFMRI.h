// Management-processor interface library (libVRKMPMRI): one command/response
// exchange with the management processor over its channel.  A new object is
// made for every request: openMP, getResponse, closeMP.
#pragma once

#include "Logger.h"

class SMIFMRI {
public:
    explicit SMIFMRI(Logger& logger);
    virtual ~SMIFMRI();
    SMIFMRI(const SMIFMRI&) = delete;
    SMIFMRI& operator=(const SMIFMRI&) = delete;

    // True when the channel opened.
    bool openMP();
    // Sends `request` as `command` and fills at most responseLength bytes of
    // `response`; non-zero means success.  The library fills the first 8
    // bytes of the request (the packet header).
    int getResponse(unsigned int command, void* request, unsigned int requestLength, void* response,
                    unsigned int responseLength);
    void closeMP();

private:
    Logger _logger;
    bool _open = false;
};
