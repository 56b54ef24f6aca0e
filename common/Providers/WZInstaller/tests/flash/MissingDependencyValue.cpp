// The dependency library that a package leaves out: what the flash library
// of the missing-dependency case calls.
extern "C" int wz_missing_value() { return 42; }
