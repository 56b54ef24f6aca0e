// A flash library whose dependency the package does not carry.
extern "C" int wz_missing_value();
extern "C" int esxi_flash(int, char**) { return wz_missing_value(); }
