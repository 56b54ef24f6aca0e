/* Platform definitions of the CMPI layer: linkage and thread types. */
#ifndef CMPIOS_H
#define CMPIOS_H

#include <pthread.h>
#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
#define CMPI_EXTERN_C extern "C"
#else
#define CMPI_EXTERN_C
#endif

#define CMPI_EXPORT __attribute__((visibility("default")))

typedef pthread_t CMPI_THREAD_TYPE;
typedef void* (*CMPI_THREAD_RETURN_FN)(void*);
typedef void* CMPI_THREAD_RETURN;
typedef pthread_mutex_t* CMPI_MUTEX_TYPE;
typedef pthread_cond_t* CMPI_COND_TYPE;
typedef pthread_key_t CMPI_THREAD_KEY_TYPE;

#endif /* CMPIOS_H */
