/* Convenience macros over the CMPI function tables. */
#ifndef CMPIMACS_H
#define CMPIMACS_H

#include "cmpift.h"

/* The do/while (0) wrapper makes the macro a single statement, so it fits an unbraced if that has
   an else. A null st is skipped; st is evaluated up to three times, so pass an expression without
   side effects. */
#define CMSetStatus(st, rcp)  \
    do {                      \
        if (st) {             \
            (st)->rc = (rcp); \
            (st)->msg = NULL; \
        }                     \
    } while (0)

#define CMSetStatusWithString(st, rcp, string) \
    do {                                       \
        if (st) {                              \
            (st)->rc = (rcp);                  \
            (st)->msg = (string);              \
        }                                      \
    } while (0)

/* Returns from the enclosing function, which must itself return a CMPIStatus. */
#define CMReturn(rcp)                     \
    do {                                  \
        CMPIStatus stat_ = {(rcp), NULL}; \
        return stat_;                     \
    } while (0)

/* Besides a null handle, an object whose first pointer-sized member is null counts as null. */
#define CMIsNullObject(o) ((o) == NULL || *((void**)(o)) == NULL)
/* Yields the masked bit, not 0 or 1, so test it for nonzero. */
#define CMIsNullValue(v) ((v).state & CMPI_nullValue)
#define CMIsKeyValue(v) ((v).state & CMPI_keyValue)
#define CMIsArray(v) ((v).type & CMPI_ARRAY)

#define CMRelease(o) ((o)->ft->release((o)))
#define CMClone(o, rc) ((o)->ft->clone((o), (rc)))
#define CMGetCharPtr(s) ((s)->ft->getCharPtr((s), NULL))
#define CMGetCharsPtr(s, rc) ((s)->ft->getCharPtr((s), (rc)))

#endif /* CMPIMACS_H */
