#include "PackageSignature.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "FileDescriptor.h"
#include "LazyLibrary.h"
#include "SystemPaths.h"

namespace VRK {
namespace wz {

const char* const trustedKeyDirectory = "/etc/cim/VRKWZInstaller/trusted/";

namespace {

constexpr std::size_t maxSignatureBytes = 64 * 1024;
constexpr std::size_t chunk = 256 * 1024;

// libcrypto, loaded at the first signature check: the plug-in is loaded by
// every inventory, an update is rare.
struct Crypto {
    decltype(&EVP_PKEY_free) keyFree = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_PKEY_get_base_id) keyType = nullptr;
    decltype(&EVP_PKEY_get_bits) keyBits = nullptr;
    decltype(&EVP_PKEY_get_group_name) keyGroup = nullptr;
    decltype(&PEM_read_PUBKEY) readKey = nullptr;
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestVerifyUpdate) verifyUpdate = nullptr;
    decltype(&EVP_DigestVerifyFinal) verifyFinal = nullptr;
    bool loaded = false;
    std::string error;
};

const Crypto& crypto() {
    static const Crypto table = [] {
        Crypto c;
        LazyLibrary lib(VRK_CRYPTO_LIBRARY);
        lib.bind(c.keyFree, "EVP_PKEY_free");
        lib.bind(c.contextFree, "EVP_MD_CTX_free");
        lib.bind(c.keyType, "EVP_PKEY_get_base_id");
        lib.bind(c.keyBits, "EVP_PKEY_get_bits");
        lib.bind(c.keyGroup, "EVP_PKEY_get_group_name");
        lib.bind(c.readKey, "PEM_read_PUBKEY");
        lib.bind(c.contextNew, "EVP_MD_CTX_new");
        lib.bind(c.verifyInit, "EVP_DigestVerifyInit");
        lib.bind(c.sha256, "EVP_sha256");
        lib.bind(c.verifyUpdate, "EVP_DigestVerifyUpdate");
        lib.bind(c.verifyFinal, "EVP_DigestVerifyFinal");
        c.loaded = lib.complete();
        c.error = lib.error();
        return c;
    }();
    return table;
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { crypto().keyFree(k); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { crypto().contextFree(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

bool trustworthy(const struct stat& st, bool directory) {
    return (directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool acceptableKey(EVP_PKEY* key) {
    switch (crypto().keyType(key)) {
        case EVP_PKEY_RSA:
            return crypto().keyBits(key) >= 2048;
        case EVP_PKEY_EC: {
            char group[64] = {};
            std::size_t length = 0;
            if (crypto().keyGroup(key, group, sizeof group, &length) != 1) return false;
            return std::strcmp(group, "prime256v1") == 0 || std::strcmp(group, "secp384r1") == 0 ||
                   std::strcmp(group, "P-256") == 0 || std::strcmp(group, "P-384") == 0;
        }
        default:
            return false;
    }
}

// The trusted keys, in name order.
std::vector<Key> trustedKeys(Logger& logger) {
    std::vector<Key> keys;
    const std::string dir = sys::mapPath(trustedKeyDirectory);
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || !trustworthy(st, true)) {
        logger.error("no trusted key directory %s", trustedKeyDirectory);
        return keys;
    }
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const struct dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = dir + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fstat(fd, &st) != 0 || !trustworthy(st, false)) {
            if (fd >= 0) ::close(fd);
            logger.error("skipping trusted key %s: not a protected regular file", name.c_str());
            continue;
        }
        std::FILE* f = ::fdopen(fd, "r");
        EVP_PKEY* key = f ? crypto().readKey(f, nullptr, nullptr, nullptr) : nullptr;
        if (f)
            std::fclose(f);
        else
            ::close(fd);
        if (!key || !acceptableKey(key)) {
            crypto().keyFree(key);
            logger.error("skipping trusted key %s: not an RSA key of 2048 bits or more, or EC P-256/P-384",
                         name.c_str());
            continue;
        }
        keys.emplace_back(key);
    }
    return keys;
}

bool readSignature(const std::string& path, std::vector<unsigned char>& signature) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return false;
    signature.resize(maxSignatureBytes + 1);
    const ssize_t got = readFull(fd.get(), signature.data(), signature.size());
    if (got <= 0 || static_cast<std::size_t>(got) > maxSignatureBytes) return false;
    signature.resize(static_cast<std::size_t>(got));
    return true;
}

bool verifiesWith(EVP_PKEY* key, int packageFd, const std::vector<unsigned char>& signature,
                  std::vector<unsigned char>& buffer) {
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(crypto().contextNew());
    if (!context || crypto().verifyInit(context.get(), nullptr, crypto().sha256(), nullptr, key) != 1)
        return false;
    if (::lseek(packageFd, 0, SEEK_SET) != 0) return false;
    bool ok = true;
    ssize_t n;
    while ((n = readFull(packageFd, buffer.data(), buffer.size())) > 0)
        if (crypto().verifyUpdate(context.get(), buffer.data(), static_cast<std::size_t>(n)) != 1) ok = false;
    if (n < 0 || !ok) return false;
    return crypto().verifyFinal(context.get(), signature.data(), signature.size()) == 1;
}

}  // namespace

bool packageSignatureVerifies(Logger& logger, int packageFd, const std::string& signatureFile) {
    if (!crypto().loaded) {
        logger.error("cannot check the package's signature: %s", crypto().error.c_str());
        return false;
    }
    std::vector<unsigned char> signature;
    if (!readSignature(signatureFile, signature)) {
        logger.error("no usable signature for the package");
        return false;
    }
    const std::vector<Key> keys = trustedKeys(logger);
    std::vector<unsigned char> buffer(chunk);
    for (const Key& key : keys)
        if (verifiesWith(key.get(), packageFd, signature, buffer)) return true;
    logger.error("the package's signature does not verify with any trusted key");
    return false;
}

}  // namespace wz
}  // namespace VRK
