// A fresh directory under /tmp for one test, removed with what it holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

struct ScratchDirectory {
    explicit ScratchDirectory(const std::string& stem) {
        std::string pattern = "/tmp/" + stem + "-XXXXXX";
        path = ::mkdtemp(&pattern[0]);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::filesystem::path path;
};
