// The client wrapper library carries no function of its own: the framework
// links it, and everything it needs lives in libVRKCmpiCpp.
namespace CmpiCppClient {
int libraryPresent = 1;
}
