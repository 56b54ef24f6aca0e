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
    // Reads the file as a daemon reads its key files: it must be a regular
    // file (not a symbolic link) owned by the server's user or root that
    // group and others can neither read nor write.  Throws ConfigError with
    // one line saying why it is refused, or (from parse) naming the file
    // and line of a line it cannot use.
    static UsersFile load(const std::string& path);
    // Throws ConfigError, naming the line, for a line that is not
    // "name:hash" with a SHA-512 hash of at most 1,000,000 rounds, a name
    // given twice, and a line that cannot be meant: a name that begins or
    // ends with a blank, a UTF-8 byte-order mark, a control character.
    static UsersFile parse(const std::string& text, const std::string& origin);

    // An unknown name costs the same hashing as a known one, so the time
    // of an answer does not tell which names exist.
    bool check(const std::string& user, const std::string& password) const;
    std::size_t size() const { return hashes_.size(); }

private:
    std::map<std::string, std::string> hashes_;
    // What an unknown name's password is hashed with: the listed hash of
    // the most rounds, or a setting of the default rounds.
    std::string dummy_;
};

}  // namespace vrkcimom::cimxml
