// The generic SCSI inquiry library (libqzsgio): our declaration of the one
// call the system makes.  Check it against the real library before a build
// for the target.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sends one INQUIRY of `length` bytes (at most 255) on the open generic
// SCSI node `fd`: the standard data for page 0, else vital product data
// page `page`.  0 when `buffer` holds the answer, non-zero otherwise.
int qzsgio_do_inquiry(int fd, int page, unsigned char* buffer, int length);

#ifdef __cplusplus
}
#endif
