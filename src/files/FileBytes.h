#pragma once

#include <QIODevice>

#include <cstdint>
#include <span>

// The data and source files are read and written in whole areas: a short read or write fails.
namespace filebytes {

// Reads exactly the buffer's size; false when the file ends first.
inline bool ReadExactly(QIODevice& file, std::span<std::uint8_t> buffer) {
    const auto wanted = static_cast<qint64>(buffer.size());
    return file.read(reinterpret_cast<char*>(buffer.data()), wanted) == wanted;
}

inline bool WriteAll(QIODevice& file, std::span<const std::uint8_t> bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
}

}  // namespace filebytes
