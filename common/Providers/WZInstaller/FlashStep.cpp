#include "FlashStep.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>

#include "PackageDescription.h"
#include "PackageSignature.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "UnpackPackage.h"
#include "VRKUtil.h"

namespace VRK {
namespace wz {

const char* const libraryDirectory = "/var/tvx/lib/";

namespace {

using FlashEntry = int (*)(int, char**);

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool copyFile(int from, int to) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

}  // namespace

void clearLibraryDirectory(Logger& logger) {
    const std::string dir = sys::mapPath(libraryDirectory);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (::unlink((dir + name).c_str()) != 0) logger.error("cannot remove %s%s", libraryDirectory, name.c_str());
    }
    ::closedir(d);
}

void copyLibraries(Logger& logger, const std::string& dir, std::vector<std::string>& copied) {
    logger.info("Copying libraries from directory %s", dir.c_str());
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        logger.info("Couldn't open dir to search it %s", dir.c_str());
        return;
    }
    std::vector<std::string> names;
    while (const struct dirent* e = ::readdir(d)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.find(".so") == std::string::npos || name == "flash.so") continue;
        logger.info("found file %s", name.c_str());
        const std::string source = dir + "/" + name;
        struct stat st;
        if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            logger.info("skipping non-file %s", source.c_str());
            continue;
        }
        const std::string destination = sys::mapPath(libraryDirectory) + name;
        logger.info("Copying library %s to %s", source.c_str(), destination.c_str());
        const int from = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0) {
            logger.error("failed to open source file %s", source.c_str());
            continue;
        }
        ::unlink(destination.c_str());
        const int to = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (to < 0) {
            logger.error("failed to open file %s", destination.c_str());
            ::close(from);
            continue;
        }
        const bool ok = copyFile(from, to);
        const bool closed = ::close(to) == 0;
        ::close(from);
        if (!ok || !closed) {
            // A part of a library must not be found by the loader.
            logger.error("failed to write file %s", destination.c_str());
            ::unlink(destination.c_str());
            continue;
        }
        ::chmod(destination.c_str(), 0770);
        logger.info("completed copy of dest file %s, total_read = %d, total_write = %d", destination.c_str(),
                    static_cast<int>(st.st_size), static_cast<int>(st.st_size));
        copied.push_back(destination);
    }
    logger.info("Done with libraries in directory %s", dir.c_str());
}

void executeFlasher(Logger& logger, const std::string& uri, const std::string& packageFile,
                    const std::string& unpackDir, const std::vector<std::string>& options,
                    const InstallerSettings& settings, int& code, std::string& text) {
    code = 0;
    text = "OK";
    clearLibraryDirectory(logger);
    logger.info("::_executeFlasher");
    logger.info("Command line options %d options", static_cast<int>(options.size()));
    for (std::size_t i = 0; i < options.size(); ++i)
        logger.info("options[%d]=%s", static_cast<int>(i), options[i].c_str());
    const std::string signatureFile = packageFile + ".sig";
    auto fail = [&](int c, const std::string& t) {
        code = c;
        text = t;
        ::unlink(packageFile.c_str());
        ::unlink(signatureFile.c_str());
    };

    const std::size_t slash = uri.rfind('/');
    if (slash == std::string::npos) {
        logger.error("Invalid URI scheme in URI parameter in InstallFromURI(): ");
        return fail(7, "Failed to parse file name to unpack");
    }
    const std::string name = uri.substr(slash + 1);
    logger.info("Root CPXXXX name with extension: %s", name.c_str());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        logger.error("Invalid filename in URI parameter in InstallFromURI(): ");
        return fail(7, "Failed to parse file name");
    }
    const std::string base = name.substr(0, dot);
    logger.info("Root CPXXXX name without extension: %s", base.c_str());

    // Nothing of the package is used before its signature verifies.
    if (!packageSignatureVerifies(logger, packageFile, signatureFile))
        return fail(7, "Failed to verify VeltoComponent signature");

    logger.info("installFromURI unpack %s", packageFile.c_str());
    try {
        if (!unpackPackage(packageFile.c_str(), unpackDir.c_str(), settings.unpack)) {
            logger.error("unpack failed");
            return fail(7, "Failed to unpack");
        }
    } catch (const std::bad_alloc& e) {
        logger.error("unpack bad alloc exception: %s", e.what());
        return fail(7, std::string("Failed to unpack: ") + e.what());
    } catch (const std::exception& e) {
        logger.error("unpack exception: %s", e.what());
        return fail(7, std::string("Failed to unpack: ") + e.what());
    } catch (...) {
        logger.error("unpack unknown exception");
        return fail(7, "Failed to unpack");
    }
    logger.info("done with unpack");

    const std::optional<sys::UnameInfo> uname = sys::tryGetUname();
    std::string release = uname ? uname->release : "";
    if (uname) logger.info("OS Version: %s", release.c_str());
    if (release.empty()) {
        logger.error("Unable to get OS version");
        return fail(7, "Failed to validate installed OS version");
    }
    if (!VRKUtil::validateVersion(release)) {
        logger.info("Invalid OS Version: %s", release.c_str());
        return fail(7, "Failed to validate installed OS version");
    }
    logger.info("Valid OS Version: %s", release.c_str());
    const std::size_t lastDot = release.rfind('.');
    if (lastDot != std::string::npos) release = release.substr(0, lastDot);
    logger.info("truncated OS Version: %s", release.c_str());
    if (release.empty()) {
        logger.info("Empty OS Version: %s", release.c_str());
        return fail(7, "Failed to validate installed OS version");
    }

    const std::string description = unpackDir + "/" + base + ".xml";
    logger.info("CPXXX.xml file name: %s", description.c_str());
    std::FILE* xml = std::fopen(description.c_str(), "r");
    if (!xml) {
        logger.error("Unable to find CPXXX.xml file");
        return fail(7, "Failed to validate supported OS version");
    }
    const bool listed = descriptionListsRelease(logger, xml, release);
    std::fclose(xml);
    if (!listed) {
        logger.error("Unable to find matching OS version in CPXXX.xml");
        return fail(7, "Installed OS version not supported by VeltoComponent");
    }

    std::string osDir;
    const std::string map = unpackDir + "/" + base + ".vmcfg";
    logger.info("CPXXX.cfg file name: %s", map.c_str());
    if (std::FILE* cfg = std::fopen(map.c_str(), "r")) {
        const bool selected = mapSelectsDirectory(logger, cfg, release, osDir);
        std::fclose(cfg);
        if (!selected) {
            logger.error("Unable to find OS in CPXXX.cfg file");
            return fail(7, "Failed to find supported OS version of flasher in VeltoComponent");
        }
    } else {
        logger.info("No CPXXX.cfg file, assume no osSubDir");
    }

    std::string flashLibrary = unpackDir + osDir + "/flash.so";
    if (!exists(flashLibrary)) flashLibrary = unpackDir + osDir + "/lib/flash.so";
    if (!exists(flashLibrary)) {
        logger.error("Failed to find flasher in VeltoComponent");
        return fail(7, "Failed to find flasher in VeltoComponent");
    }

    std::vector<std::string> copied;
    copyLibraries(logger, unpackDir + osDir, copied);
    copyLibraries(logger, unpackDir + osDir + "/lib", copied);

    logger.info("call dlopen for %s", flashLibrary.c_str());
    void* handle = ::dlopen(flashLibrary.c_str(), RTLD_LAZY);
    if (!handle) {
        text = "Failed to load VeltoComponent";
        if (const char* why = ::dlerror()) {
            logger.error("Failed to load VeltoComponent: %s", why);
            text += std::string(": ") + why;
        } else {
            logger.error("Failed to load VeltoComponent: no extra error info");
        }
        code = 7;
    } else {
        ::dlerror();
        logger.info("Finding flasher method");
        auto entry = reinterpret_cast<FlashEntry>(::dlsym(handle, "esxi_flash"));
        if (const char* why = ::dlerror()) {
            logger.error("Failed to find flasher method: %s", why);
            text = std::string("Failed to find flasher in VeltoComponent: ") + why;
            code = 7;
            ::dlclose(handle);
        } else {
            logger.info("Executing flasher");
            std::vector<std::string> arguments = {packageFile, "-y", unpackDir};
            arguments.insert(arguments.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& a : arguments) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            const int argc = static_cast<int>(arguments.size());
            logger.info("Executing flasher with %d command arguments", argc);
            logger.info("Trying breakup of options\n");
            for (int i = 0; i < argc; ++i) logger.info("Argument %d: %s", i, argv[static_cast<std::size_t>(i)]);
            logger.info("Flasher execution thread PID: %d PPID: %d", static_cast<int>(::getpid()),
                        static_cast<int>(::getppid()));
            int result = 0;
            try {
                result = entry(argc, argv.data());
            } catch (const std::exception& e) {
                logger.error("Flasher exception %s", e.what());
                result = 7;
            } catch (...) {
                logger.error("Flasher unknown exception");
                result = 7;
            }
            logger.info("Results of esxi_flash: %d\n", result);
            ::dlclose(handle);
            logger.info("dlclose is success");
            if (result > 0) {
                code = std::min(result, 7);
                text = "Flasher returned error code: " + std::to_string(code);
            }
        }
    }
    logger.info("Finished executing command");
    ::unlink(packageFile.c_str());
    ::unlink(signatureFile.c_str());
    for (const std::string& library : copied) ::unlink(library.c_str());
    clearLibraryDirectory(logger);
}

}  // namespace wz
}  // namespace VRK
