// The dependency library of the test flash libraries: found by the loader
// only from the copy the flash step stages.
extern "C" int wz_dep_value() { return 42; }
