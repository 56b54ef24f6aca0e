/* Management-log text library (libRKLtext): turns one management-log entry,
 * as BMC_RKL_get_entry returns it, into a readable line.
 *
 * Our own declaration of the one call the suite makes.  Re-entrant. */
#ifndef RKLTEXT_H
#define RKLTEXT_H

#include "vorbmc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes a zero-terminated text of at most size - 1 characters into text;
 * 0, or non-zero (nothing written) for a null argument or a size below 1. */
int RKL_parse_entry(const BMC_RKL_entry* entry, char* text, int size);

#ifdef __cplusplus
}
#endif

#endif /* RKLTEXT_H */
