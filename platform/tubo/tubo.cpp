// The channel library exports nothing the suite calls; this translation unit
// gives the shared object its soname so the data libraries link as on the
// target.
extern "C" int tubo_library_version() { return 1; }
