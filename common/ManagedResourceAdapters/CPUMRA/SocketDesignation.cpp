/*
 * Matches the leading word, then lets scanSlashSeparated read one number, writing the caller's
 * variable only when both steps succeed.
 */
#include "SocketDesignation.h"

#include "PartitionablePlatform.h"

namespace cpumra {

bool numberAfter(const std::string& text, const std::string& word, int& number) {
    if (text.compare(0, word.size(), word) != 0) return false;
    int value = 0;
    if (VRK::smbios::scanSlashSeparated(text.substr(word.size()), &value, 1) != 1) return false;
    number = value;
    return true;
}

}  // namespace cpumra
