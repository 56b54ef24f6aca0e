// The users a CIM-XML server takes, from a file of lines
//
//   name:$6$salt$hash        (crypt(3) SHA-512 form)
//
// with "#" comments and blank lines.  A password is checked by hashing it
// with the line's salt; no password is kept.
#pragma once

#include <map>
#include <string>

namespace vrkcimom::cimxml {

class UsersFile {
public:
    // Throws ConfigError naming the file and line for a line that is not
    // "name:hash" with a SHA-512 hash, or a name given twice.
    static UsersFile load(const std::string& path);
    static UsersFile parse(const std::string& text, const std::string& origin);

    bool check(const std::string& user, const std::string& password) const;
    std::size_t size() const { return hashes_.size(); }

private:
    std::map<std::string, std::string> hashes_;
};

}  // namespace vrkcimom::cimxml
