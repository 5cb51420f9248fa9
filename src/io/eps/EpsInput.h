#pragma once
// The bytes of a PostScript-family file as the import reads them: the whole file (or the
// content of its compressed streams) held in memory and read one byte at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class EpsInput {
public:
    EpsInput() = default;
    explicit EpsInput(std::string bytes) : m_bytes(std::move(bytes)) {}

    // The next byte; false at the end.
    bool Get(char& byte)
    {
        if (m_position >= m_bytes.size())
            return false;
        byte = m_bytes[m_position++];
        return true;
    }
    void Rewind() { m_position = 0; }
    // The bytes not yet taken, left where they are; Skip takes `count` of them at once.
    std::string_view Rest() const { return std::string_view(m_bytes).substr(m_position); }
    void Skip(size_t count) { m_position = std::min(m_position + count, m_bytes.size()); }
    size_t Position() const { return m_position; }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    size_t m_position = 0;
};

// Largest text one token may grow to: a literal longer than this is taken for damage.
inline constexpr size_t MaxEpsTokenLength = 4 * 1024 * 1024;
