// Stand-in of the sysfs access library (libVRKSysFs).  The Ethernet data
// library links it and calls none of its functions, so it holds none: the
// link line stays the real one.
