// A growing run of characters for text written in many small pieces (the
// instances an enumeration prints): the pieces are appended inline, with
// the room checked once per piece.  It offers the few members of
// std::string the text writers use, so they are written once for both.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace vrkcimom {

class TextBuffer {
public:
    TextBuffer() = default;
    ~TextBuffer() { std::free(_chars); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    const char* data() const { return _chars; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::string_view view() const { return std::string_view(_chars, _size); }
    void clear() { _size = 0; }
    // Shortens the text to its first `n` characters (never lengthens it).
    void resize(std::size_t n) {
        if (n < _size) _size = n;
    }

    void push_back(char c) {
        if (_size == _capacity) grow(1);
        _chars[_size++] = c;
    }
    void append(const char* text, std::size_t n) {
        if (_capacity - _size < n) grow(n);
        if (n) std::memcpy(_chars + _size, text, n);
        _size += n;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    // The part of `text` from `pos` on, at most `n` characters.
    void append(std::string_view text, std::size_t pos, std::size_t n) { append(text.substr(pos, n)); }
    void append(std::size_t n, char c) {
        if (_capacity - _size < n) grow(n);
        std::memset(_chars + _size, c, n);
        _size += n;
    }
    TextBuffer& operator+=(char c) {
        push_back(c);
        return *this;
    }
    TextBuffer& operator+=(std::string_view text) {
        append(text);
        return *this;
    }

private:
    void grow(std::size_t more) {
        std::size_t capacity = _capacity ? _capacity * 2 : 4096;
        while (capacity - _size < more) capacity *= 2;
        void* chars = std::realloc(_chars, capacity);
        if (!chars) throw std::bad_alloc();
        _chars = static_cast<char*>(chars);
        _capacity = capacity;
    }

    char* _chars = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

}  // namespace vrkcimom
