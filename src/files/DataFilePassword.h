#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class SettingsStore;

// The application's password settings: one password of up to six digits and two flags, program
// execution protected and data files protected. With the data-file flag on, every data file
// written carries the password in its header, scrambled so that it is not readable in the file.
// The settings are kept between runs in the values "DataFile" (the flag) and "Protect" (the
// password and the program-execution flag, scrambled) of the settings group "Backup".
//
// The application object owns one of these; the password dialog edits it in its set mode. The
// password is never logged.
class CDataFilePassword {
public:
    static constexpr std::size_t kMaxLength = 6;
    static constexpr std::uint8_t kUnusedPosition = 0xFF;

    // The header field: one byte per password position, 0xFF after the password's end.
    using Field = std::array<std::uint8_t, kMaxLength>;

    static inline const QString kDataFileKey = QStringLiteral("DataFile");
    static inline const QString kProtectKey = QStringLiteral("Protect");

    // A password is a text of 0 to 6 digits.
    static bool IsValidPassword(const std::string& text);

    const std::string& GetPassword() const { return password_; }
    void SetPassword(const std::string& password) { password_ = password; }
    bool IsProgramProtected() const { return programProtected_; }
    void SetProgramProtected(bool on) { programProtected_ = on; }
    bool IsDataFileProtected() const { return dataFileProtected_; }
    void SetDataFileProtected(bool on) { dataFileProtected_ = on; }

    // Reads "DataFile" and "Protect"; an empty or unreadable "Protect" leaves the password and
    // the program-execution flag as they were.
    void Load(const SettingsStore& settings);
    // Writes "DataFile" and "Protect".
    void Save(SettingsStore& settings) const;

    // ---- The header field of a data file.

    // The plain field of a password: its digits, then 0xFF.
    static Field PlainField(const std::string& password);
    // The digits of a plain field up to its first 0xFF.
    static std::string PasswordOfField(std::span<const std::uint8_t, kMaxLength> plain);
    static Field ScrambleField(std::span<const std::uint8_t, kMaxLength> plain);
    static Field UnscrambleField(std::span<const std::uint8_t, kMaxLength> scrambled);

    // ---- The "Protect" value: seven bytes as "%02X:..." hexadecimal pairs.

    static QString EncodeProtectValue(const std::string& password, bool programProtected);
    struct ProtectContent {
        std::string password;
        bool programProtected = false;
    };
    // None when the value holds no password (the empty-password marker) or is not seven pairs.
    static std::optional<ProtectContent> DecodeProtectValue(const QString& value);

private:
    std::string password_;
    bool programProtected_ = false;
    bool dataFileProtected_ = false;
};
