// A flash library without "esxi_flash".
extern "C" int not_the_entry(int, char**) { return 0; }
