/* Adapter-access library (libVRKTolvi): the PCI address of a Fibre Channel
 * adapter, found from the vendor library that serves it and that library's
 * own 16-bit handle for the adapter.
 *
 * Our own declaration of the one call the Fibre Channel data layer makes.
 */
#ifndef VRK_TOLVI_H
#define VRK_TOLVI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the message buffer. */
#define TOLVI_MESSAGE_SIZE 256

/* Looks up the adapter that the vendor library at `libraryPath` knows as
 * `vendorHandle`.  Returns 0 and fills bus, devfn (device in bits 7..3,
 * function in bits 2..0) and segment (255: none); any other result is a
 * failure.  `value` receives a number of the library's own.  `message`
 * (TOLVI_MESSAGE_SIZE bytes) receives a zero-terminated text on success and
 * on failure.  A null path fails. */
int getTolviPCIInfo(const char* libraryPath, uint16_t vendorHandle, uint32_t* value, uint8_t* bus,
                    uint8_t* devfn, uint8_t* segment, char* message);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* VRK_TOLVI_H */
