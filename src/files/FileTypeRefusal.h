#pragma once

#include <QString>

#include <filesystem>

// Why a data file or an export will not be read from or written to what is in a file's place:
// only an ordinary file is. A named pipe would hold the program until some other program writes
// into it or reads from it, a device gives endless or no data, and a socket cannot be opened at
// all; each gets a message that says what the name belongs to, the same for opening and for
// saving. A folder gets the system's own reason.
class CFileTypeRefusal {
public:
    // Empty for an ordinary file.
    static QString Of(std::filesystem::file_type type);
    // The same for the type bits of a file's mode, as the system's stat gives them.
    static QString OfMode(unsigned mode);
};
