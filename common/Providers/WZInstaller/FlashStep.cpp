#include "FlashStep.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "FileDescriptor.h"
#include "PackageDescription.h"
#include "PackageDownload.h"
#include "PackageSignature.h"
#include "StagedLibraries.h"
#include "SystemInfo.h"
#include "UnpackPackage.h"
#include "VRKUtil.h"

namespace VRK {
namespace wz {

namespace {

std::atomic<void (*)(const char*)> observer{nullptr};

void passMoment(const char* moment) {
    if (void (*o)(const char*) = observer.load()) o(moment);
}

using FlashEntry = int (*)(int, char**);

// The downloaded package and its signature: removed when the step ends,
// whatever its outcome (or earlier, with remove).
class DownloadedPackage {
public:
    explicit DownloadedPackage(const std::string& file) : _file(file), _signature(file + ".sig") {}
    DownloadedPackage(const DownloadedPackage&) = delete;
    DownloadedPackage& operator=(const DownloadedPackage&) = delete;
    ~DownloadedPackage() { remove(); }
    const std::string& file() const { return _file; }
    const std::string& signature() const { return _signature; }
    void remove() {
        ::unlink(_file.c_str());
        ::unlink(_signature.c_str());
    }

private:
    std::string _file;
    std::string _signature;
};

// A loaded library, closed when it goes.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path) : _handle(::dlopen(path.c_str(), RTLD_LAZY)) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    ~LoadedLibrary() { close(); }
    bool loaded() const { return _handle != nullptr; }
    void* handle() const { return _handle; }
    void close() {
        if (_handle) ::dlclose(_handle);
        _handle = nullptr;
    }

private:
    void* _handle;
};

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A file below the directory open at `dirFd`, opened for reading without
// following a link; null when it is not there.
File openTextBelow(int dirFd, const std::string& name) {
    FileDescriptor fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return nullptr;
    std::FILE* f = ::fdopen(fd.get(), "r");
    if (f) fd.release();
    return File(f);
}

// The directory `relative` ("", "/name" or "name/name") below the one open
// at `dirFd`, entered one component at a time without following a link.
FileDescriptor openDirectoryBelow(int dirFd, const std::string& relative) {
    FileDescriptor current(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::size_t at = 0;
    while (current.valid() && at < relative.size()) {
        std::size_t end = relative.find('/', at);
        if (end == std::string::npos) end = relative.size();
        const std::string component = relative.substr(at, end - at);
        at = end + 1;
        if (component.empty()) continue;
        current = FileDescriptor(
            ::openat(current.get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

// A regular file in the directory open at `dirFd`, or an invalid descriptor.
FileDescriptor openRegularIn(int dirFd, const char* name) {
    if (dirFd < 0) return FileDescriptor();
    FileDescriptor fd(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (fd.valid() && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) return FileDescriptor();
    return fd;
}

// One flash step.  Each step either goes on or records the job's result
// and stops the run; files and libraries are held by objects that release
// them on every path.
class FlashStep {
public:
    FlashStep(Logger& logger, const std::string& uri, const std::string& packageFile,
              const std::string& unpackDir, const std::vector<std::string>& options,
              const InstallerSettings& settings)
        : _logger(logger),
          _uri(uri),
          _package(packageFile),
          _unpackDir(unpackDir),
          _options(options),
          _settings(settings) {}

    void run() {
        // Nothing a package staged before stays where the loader looks.
        clearLibraryDirectory(_logger);
        _logger.info("::_executeFlasher");
        _logger.info("Command line options %d options", static_cast<int>(_options.size()));
        for (std::size_t i = 0; i < _options.size(); ++i)
            _logger.info("options[%d]=%s", static_cast<int>(i), _options[i].c_str());
        const bool reachedFlash = nameThePackage() && openPackage() && verifySignature() && unpack() &&
                                  readRelease() && matchDescription() && selectDirectory() &&
                                  findFlashLibrary();
        if (reachedFlash) {
            stageLibraries();
            callFlashLibrary();
        }
        // Whatever the outcome, nothing of the package stays.
        _package.remove();
        _staged.removeAll();
        clearLibraryDirectory(_logger);
        if (reachedFlash) _logger.info("Finished executing command");
    }

    int code() const { return _code; }
    const std::string& text() const { return _text; }

private:
    bool fail(int code, const std::string& text) {
        _code = code;
        _text = text;
        return false;
    }

    // The package's name and base name from the URI.
    bool nameThePackage() {
        const std::optional<std::string> named = packageName(_uri);
        if (!named) {
            _logger.error("Invalid URI scheme in URI parameter in InstallFromURI(): ");
            return fail(7, "Failed to parse file name to unpack");
        }
        const std::string& name = *named;
        _logger.info("Root CPXXXX name with extension: %s", name.c_str());
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) {
            _logger.error("Invalid filename in URI parameter in InstallFromURI(): ");
            return fail(7, "Failed to parse file name");
        }
        _base = name.substr(0, dot);
        _logger.info("Root CPXXXX name without extension: %s", _base.c_str());
        return true;
    }

    // The one descriptor of the package: a regular file of this user that
    // no one else may write, so its content stays what is checked.
    bool openPackage() {
        _packageFd = FileDescriptor(::open(_package.file().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        if (_packageFd.valid() && ::fstat(_packageFd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
            return true;
        _logger.error("package %s is not a regular file of this user", _package.file().c_str());
        return fail(7, "Failed to verify VeltoComponent signature");
    }

    // Nothing of the package is used before its signature verifies.
    bool verifySignature() {
        if (!packageSignatureVerifies(_logger, _packageFd.get(), _package.signature()))
            return fail(7, "Failed to verify VeltoComponent signature");
        passMoment("verified");
        return true;
    }

    bool unpack() {
        _logger.info("installFromURI unpack %s", _package.file().c_str());
        try {
            UnpackedPackage unpacked =
                unpackPackageFrom(_packageFd.get(), _unpackDir.c_str(), _settings.unpack);
            if (!unpacked.ok) {
                _logger.error("unpack failed");
                return fail(7, "Failed to unpack");
            }
            _unpacked = std::move(unpacked.directory);
        } catch (const std::bad_alloc& e) {
            _logger.error("unpack bad alloc exception: %s", e.what());
            return fail(7, std::string("Failed to unpack: ") + e.what());
        } catch (const std::exception& e) {
            _logger.error("unpack exception: %s", e.what());
            return fail(7, std::string("Failed to unpack: ") + e.what());
        } catch (...) {
            _logger.error("unpack unknown exception");
            return fail(7, "Failed to unpack");
        }
        _logger.info("done with unpack");
        passMoment("unpacked");
        return true;
    }

    // The running system's release, cut to major.minor.
    bool readRelease() {
        const std::optional<sys::UnameInfo> uname = sys::tryGetUname();
        _release = uname ? uname->release : "";
        if (uname) _logger.info("OS Version: %s", _release.c_str());
        if (_release.empty()) {
            _logger.error("Unable to get OS version");
            return fail(7, "Failed to validate installed OS version");
        }
        if (!VRKUtil::validateVersion(_release)) {
            _logger.info("Invalid OS Version: %s", _release.c_str());
            return fail(7, "Failed to validate installed OS version");
        }
        _logger.info("Valid OS Version: %s", _release.c_str());
        const std::size_t lastDot = _release.rfind('.');
        if (lastDot != std::string::npos) _release = _release.substr(0, lastDot);
        _logger.info("truncated OS Version: %s", _release.c_str());
        if (_release.empty()) {
            _logger.info("Empty OS Version: %s", _release.c_str());
            return fail(7, "Failed to validate installed OS version");
        }
        return true;
    }

    // The package's description lists the release.
    bool matchDescription() {
        const std::string name = _base + ".xml";
        _logger.info("CPXXX.xml file name: %s", (_unpackDir + "/" + name).c_str());
        const File xml = openTextBelow(_unpacked.get(), name);
        if (!xml) {
            _logger.error("Unable to find CPXXX.xml file");
            return fail(7, "Failed to validate supported OS version");
        }
        if (!descriptionListsRelease(_logger, xml.get(), _release)) {
            _logger.error("Unable to find matching OS version in CPXXX.xml");
            return fail(7, "Installed OS version not supported by VeltoComponent");
        }
        return true;
    }

    // The package's subdirectory for the release, from its map when it has
    // one.
    bool selectDirectory() {
        const std::string name = _base + ".vmcfg";
        _logger.info("CPXXX.cfg file name: %s", (_unpackDir + "/" + name).c_str());
        if (const File cfg = openTextBelow(_unpacked.get(), name)) {
            if (!mapSelectsDirectory(_logger, cfg.get(), _release, _osDir)) {
                _logger.error("Unable to find OS in CPXXX.cfg file");
                return fail(7, "Failed to find supported OS version of flasher in VeltoComponent");
            }
        } else {
            _logger.info("No CPXXX.cfg file, assume no osSubDir");
        }
        _osDirFd = openDirectoryBelow(_unpacked.get(), _osDir);
        if (_osDirFd.valid()) _libDirFd = openDirectoryBelow(_osDirFd.get(), "lib");
        return true;
    }

    // "flash.so" in the subdirectory, else in its "lib".
    bool findFlashLibrary() {
        _flashPath = _unpackDir + _osDir + "/flash.so";
        _flashFd = openRegularIn(_osDirFd.get(), "flash.so");
        if (!_flashFd.valid()) {
            _flashPath = _unpackDir + _osDir + "/lib/flash.so";
            _flashFd = openRegularIn(_libDirFd.get(), "flash.so");
        }
        if (!_flashFd.valid()) {
            _logger.error("Failed to find flasher in VeltoComponent");
            return fail(7, "Failed to find flasher in VeltoComponent");
        }
        return true;
    }

    void stageLibraries() {
        copyLibraries(_logger, _osDirFd.get(), _unpackDir + _osDir, _staged);
        copyLibraries(_logger, _libDirFd.get(), _unpackDir + _osDir + "/lib", _staged);
        // The flash library is loaded from a copy of its own, made through
        // its descriptor: its path in the unpack directory may no longer
        // lead to it.
        _stagedFlash = stageFlashLibrary(_flashFd.get(), _staged);
        passMoment("staged");
    }

    void callFlashLibrary() {
        _logger.info("call dlopen for %s", _flashPath.c_str());
        if (_stagedFlash.empty()) {
            _logger.error("Failed to load VeltoComponent: cannot copy it to %s", libraryDirectory);
            fail(7, std::string("Failed to load VeltoComponent: cannot copy it to ") + libraryDirectory);
            return;
        }
        LoadedLibrary library(_stagedFlash);
        if (!library.loaded()) {
            std::string text = "Failed to load VeltoComponent";
            if (const char* why = ::dlerror()) {
                _logger.error("Failed to load VeltoComponent: %s", why);
                text += std::string(": ") + why;
            } else {
                _logger.error("Failed to load VeltoComponent: no extra error info");
            }
            fail(7, text);
            return;
        }
        ::dlerror();
        _logger.info("Finding flasher method");
        auto entry = reinterpret_cast<FlashEntry>(::dlsym(library.handle(), "esxi_flash"));
        if (const char* why = ::dlerror()) {
            _logger.error("Failed to find flasher method: %s", why);
            const std::string text = std::string("Failed to find flasher in VeltoComponent: ") + why;
            library.close();
            fail(7, text);
            return;
        }
        const int result = callEntry(entry);
        _logger.info("Results of esxi_flash: %d\n", result);
        library.close();
        _logger.info("dlclose is success");
        if (result > 0) {
            const int code = std::min(result, 7);
            fail(code, "Flasher returned error code: " + std::to_string(code));
        }
    }

    // The package file, "-y", the unpack directory and the options, at full
    // length; an exception counts as the answer 7.
    int callEntry(FlashEntry entry) {
        _logger.info("Executing flasher");
        std::vector<std::string> arguments = {_package.file(), "-y", _unpackDir};
        arguments.insert(arguments.end(), _options.begin(), _options.end());
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const int argc = static_cast<int>(arguments.size());
        _logger.info("Executing flasher with %d command arguments", argc);
        _logger.info("Trying breakup of options\n");
        for (int i = 0; i < argc; ++i) _logger.info("Argument %d: %s", i, argv[static_cast<std::size_t>(i)]);
        _logger.info("Flasher execution thread PID: %d PPID: %d", static_cast<int>(::getpid()),
                     static_cast<int>(::getppid()));
        try {
            return entry(argc, argv.data());
        } catch (const std::exception& e) {
            _logger.error("Flasher exception %s", e.what());
        } catch (...) {
            _logger.error("Flasher unknown exception");
        }
        return 7;
    }

    Logger& _logger;
    const std::string& _uri;
    DownloadedPackage _package;
    const std::string& _unpackDir;
    const std::vector<std::string>& _options;
    const InstallerSettings& _settings;
    int _code = 0;
    std::string _text = "OK";
    std::string _base;
    std::string _release;
    std::string _osDir;
    std::string _flashPath;
    std::string _stagedFlash;
    FileDescriptor _packageFd;
    FileDescriptor _unpacked;
    FileDescriptor _osDirFd;
    FileDescriptor _libDirFd;
    FileDescriptor _flashFd;
    StagedLibraries _staged;
};

}  // namespace

void VRKWZInstaller_setFlashStepObserver(void (*o)(const char* moment)) { observer = o; }

void executeFlasher(Logger& logger, const std::string& uri, const std::string& packageFile,
                    const std::string& unpackDir, const std::vector<std::string>& options,
                    const InstallerSettings& settings, int& code, std::string& text) {
    FlashStep step(logger, uri, packageFile, unpackDir, options, settings);
    step.run();
    code = step.code();
    text = step.text();
}

}  // namespace wz
}  // namespace VRK
