#include "files/DataFilePassword.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>

#include "platform/SettingsStore.h"

namespace {

// The header field: each digit becomes the letter of its value, then every position is XOR-ed
// with the pattern. The letters and the pattern stay below 0x80, so a scrambled digit is never
// 0xFF: the reader takes a first byte of 0xFF to mean "no password".
constexpr std::array<std::uint8_t, 10> kFieldAlphabet{'J', 'Q', 'C', 'X', 'M',
                                                      'T', 'F', 'W', 'K', 'H'};
constexpr std::array<std::uint8_t, CDataFilePassword::kMaxLength> kFieldPattern{0x5A, 0x33, 0x6C,
                                                                                0x21, 0x47, 0x18};

// The "Protect" value: the execution flag and the six password positions. Digits are replaced
// through their own table, then XOR-ed with a fixed pad and with a second pad taken from the
// program's identity record.
constexpr std::size_t kProtectSize = 7;
using ProtectBytes = std::array<std::uint8_t, kProtectSize>;
constexpr std::uint8_t kFlagOn = '1';
constexpr std::uint8_t kFlagOff = '0';
constexpr std::array<std::uint8_t, 10> kProtectAlphabet{'R', 'D', 'Y', 'P', 'G',
                                                        'L', 'B', 'U', 'N', 'V'};
constexpr ProtectBytes kProtectPad{0x2E, 0x71, 0x0D, 0x64, 0x39, 0x52, 0x17};
constexpr std::array<std::uint8_t, 16> kIdentityRecord{
    0x5A, 0x54, 0x52, 0x35, 0x4B, 0x13, 0x6E, 0x29, 0x44, 0x0B, 0x75, 0x3C, 0x01, 0x30, 0x00, 0x00};
constexpr std::size_t kIdentityPadOffset = 5;
// What an empty password is stored as (before the identity pad).
constexpr ProtectBytes kNoPasswordMarker{'N', 'O', 'P', 'A', 'S', 'S', 'W'};
constexpr int kHexBase = 16;
constexpr qsizetype kHexPairLength = 2;

bool IsDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

std::uint8_t Substitute(std::uint8_t byte, const std::array<std::uint8_t, 10>& alphabet) {
    return IsDigit(byte) ? alphabet[static_cast<std::size_t>(byte - '0')] : byte;
}

// A letter of the alphabet back to its digit; any other byte stays.
std::uint8_t Restore(std::uint8_t byte, const std::array<std::uint8_t, 10>& alphabet) {
    const auto* found = std::ranges::find(alphabet, byte);
    if (found == alphabet.end()) {
        return byte;
    }
    return static_cast<std::uint8_t>('0' + (found - alphabet.begin()));
}

ProtectBytes IdentityPad() {
    ProtectBytes pad{};
    std::copy_n(kIdentityRecord.begin() + kIdentityPadOffset, kProtectSize, pad.begin());
    return pad;
}

void XorWith(ProtectBytes& bytes, const ProtectBytes& pad) {
    for (std::size_t i = 0; i < kProtectSize; ++i) {
        bytes[i] ^= pad[i];
    }
}

QString FormatHexPairs(const ProtectBytes& bytes) {
    QStringList pairs;
    for (std::uint8_t byte : bytes) {
        pairs.append(
            QStringLiteral("%1").arg(byte, kHexPairLength, kHexBase, QLatin1Char('0')).toUpper());
    }
    return pairs.join(QLatin1Char(':'));
}

std::optional<ProtectBytes> ParseHexPairs(const QString& value) {
    const QStringList pairs = value.split(QLatin1Char(':'));
    if (pairs.size() != static_cast<qsizetype>(kProtectSize)) {
        return std::nullopt;
    }
    ProtectBytes bytes{};
    for (std::size_t i = 0; i < kProtectSize; ++i) {
        const QString& pair = pairs[static_cast<qsizetype>(i)];
        bool ok = false;
        const uint parsed = pair.trimmed().toUInt(&ok, kHexBase);
        if (!ok || parsed > 0xFF) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(parsed);
    }
    return bytes;
}

}  // namespace

bool CDataFilePassword::IsValidPassword(const std::string& text) {
    return text.size() <= kMaxLength &&
           std::ranges::all_of(text, [](char c) { return IsDigit(static_cast<std::uint8_t>(c)); });
}

void CDataFilePassword::Load(const SettingsStore& settings) {
    dataFileProtected_ = settings.ReadInt(kDataFileKey, 0) != 0;
    const QString protect = settings.ReadString(kProtectKey);
    if (protect.isEmpty()) {
        return;
    }
    if (const auto content = DecodeProtectValue(protect)) {
        password_ = content->password;
        programProtected_ = content->programProtected;
    }
}

void CDataFilePassword::Save(SettingsStore& settings) const {
    settings.WriteInt(kDataFileKey, dataFileProtected_ ? 1 : 0);
    settings.WriteString(kProtectKey, EncodeProtectValue(password_, programProtected_));
}

CDataFilePassword::Field CDataFilePassword::PlainField(const std::string& password) {
    Field field{};
    field.fill(kUnusedPosition);
    const std::size_t length = std::min(password.size(), kMaxLength);
    std::copy_n(password.begin(), length, field.begin());
    return field;
}

std::string CDataFilePassword::PasswordOfField(std::span<const std::uint8_t, kMaxLength> plain) {
    std::string password;
    for (std::uint8_t byte : plain) {
        // The field is a text that the first unused position (or a zero) ends.
        if (byte == kUnusedPosition || byte == 0) {
            break;
        }
        password.push_back(static_cast<char>(byte));
    }
    return password;
}

CDataFilePassword::Field CDataFilePassword::ScrambleField(
    std::span<const std::uint8_t, kMaxLength> plain) {
    Field field{};
    for (std::size_t i = 0; i < kMaxLength; ++i) {
        field[i] =
            static_cast<std::uint8_t>(Substitute(plain[i], kFieldAlphabet) ^ kFieldPattern[i]);
    }
    return field;
}

CDataFilePassword::Field CDataFilePassword::UnscrambleField(
    std::span<const std::uint8_t, kMaxLength> scrambled) {
    Field field{};
    for (std::size_t i = 0; i < kMaxLength; ++i) {
        field[i] =
            Restore(static_cast<std::uint8_t>(scrambled[i] ^ kFieldPattern[i]), kFieldAlphabet);
    }
    return field;
}

QString CDataFilePassword::EncodeProtectValue(const std::string& password, bool programProtected) {
    ProtectBytes bytes{};
    if (password.empty()) {
        bytes = kNoPasswordMarker;
    } else {
        bytes[0] = programProtected ? kFlagOn : kFlagOff;
        const Field plain = PlainField(password);
        std::copy(plain.begin(), plain.end(), bytes.begin() + 1);
        for (std::uint8_t& byte : bytes) {
            byte = Substitute(byte, kProtectAlphabet);
        }
        XorWith(bytes, kProtectPad);
    }
    XorWith(bytes, IdentityPad());
    return FormatHexPairs(bytes);
}

std::optional<CDataFilePassword::ProtectContent> CDataFilePassword::DecodeProtectValue(
    const QString& value) {
    std::optional<ProtectBytes> parsed = ParseHexPairs(value);
    if (!parsed) {
        return std::nullopt;
    }
    ProtectBytes bytes = *parsed;
    XorWith(bytes, IdentityPad());
    if (bytes == kNoPasswordMarker) {
        return std::nullopt;
    }
    XorWith(bytes, kProtectPad);
    for (std::uint8_t& byte : bytes) {
        byte = Restore(byte, kProtectAlphabet);
    }
    ProtectContent content;
    content.programProtected = bytes[0] != kFlagOff;
    content.password =
        PasswordOfField(std::span<const std::uint8_t, kMaxLength>(bytes.data() + 1, kMaxLength));
    // A value that was edited by hand may hold other bytes; a password is digits only.
    if (!IsValidPassword(content.password)) {
        return std::nullopt;
    }
    return content;
}
