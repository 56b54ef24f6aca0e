// The CMPI implementation opened with dlopen by a program that does not link
// it, as an object manager that loads it on demand would: its per-thread
// variables must not need static TLS space, which the loader has little of
// once the program runs.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CmpiOpenedLater, LoadsAndKeepsItsCountsPerThread) {
    void* library = dlopen(VRK_CMPI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Count = long (*)();
    auto liveObjects = reinterpret_cast<Count>(dlsym(library, "_ZN3VRK4cmpi11liveObjectsEv"));
    using Current = void* (*)();
    auto currentArena = reinterpret_cast<Current>(dlsym(library, "_ZN3VRK4cmpi12currentArenaEv"));
    ASSERT_NE(liveObjects, nullptr) << dlerror();
    ASSERT_NE(currentArena, nullptr) << dlerror();
    EXPECT_EQ(liveObjects(), 0);
    EXPECT_EQ(currentArena(), nullptr);
    long onOtherThread = -1;
    std::thread([&] { onOtherThread = liveObjects(); }).join();
    EXPECT_EQ(onOtherThread, 0);
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
