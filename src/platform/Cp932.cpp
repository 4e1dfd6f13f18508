/*
 * Converts between CP932 byte strings and UTF-16 text through lookup tables that are filled from
 * iconv on first use. ToUnicode tries a byte pair, then a single byte, and falls back to a
 * private-use character that carries the raw byte. FromUnicode goes the other way: it swaps
 * alternate forms, unwraps raw bytes, looks up the encoding, and writes a question mark for the
 * rest. The tables hold only mappings that iconv reverses to the same bytes, and both directions
 * rely on that to bring decoded bytes back unchanged.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

constexpr char16_t kNoCharacter = 0;
constexpr char kUnmappable = '?';

// The same keys give the first form under a Linux input method (and in JIS-based tables) and
// the second under Windows; CP932 holds only the second, which is what comes back from its bytes.
struct AlternateForm {
    char16_t typed;
    char16_t stored;
};
constexpr std::array<AlternateForm, 7> kAlternateForms{{
    {u'\u301C', u'\uFF5E'},  // wave dash, full-width tilde: 81 60
    {u'\u2212', u'\uFF0D'},  // minus sign, full-width hyphen-minus: 81 7C
    {u'\u2016', u'\u2225'},  // double vertical line, parallel to: 81 61
    {u'\u00A2', u'\uFFE0'},  // cent sign: 81 91
    {u'\u00A3', u'\uFFE1'},  // pound sign: 81 92
    {u'\u00AC', u'\uFFE2'},  // not sign: 81 CA
    {u'\u2014', u'\u2015'},  // em dash, horizontal bar: 81 5C
}};

// Units outside the table pass through. No stored form is also a typed one, so a second pass
// changes nothing: U+301C becomes U+FF5E, and U+FF5E stays.
char16_t StoredForm(char16_t unit) {
    for (const AlternateForm& form : kAlternateForms) {
        if (form.typed == unit) {
            return form.stored;
        }
    }
    return unit;
}

// One iconv descriptor for one direction, closed when done.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    // A copy would close the same descriptor a second time.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; nothing when iconv refuses any of it.
    std::optional<std::string> Convert(std::string_view input) {
        // Puts the descriptor back in its initial state, so that a refused input leaves nothing
        // behind for the next one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string in(input);
        // Room enough for the one or two bytes converted at a time here; output that does not fit
        // makes iconv fail, and the result is then empty.
        std::array<char, 16> out{};
        char* inPointer = in.data();
        std::size_t inLeft = in.size();
        char* outPointer = out.data();
        std::size_t outLeft = out.size();
        if (iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0) {
            return std::nullopt;
        }
        // outLeft has shrunk by the bytes written: one UTF-16 unit leaves 14 of 16, so 2 are
        // returned.
        return std::string(out.data(), out.size() - outLeft);
    }

private:
    iconv_t handle_;
};

// Refuses an empty result and anything longer than one unit, such as a surrogate pair of 4 bytes.
// The casts to unsigned keep a byte above 0x7F from sign-extending: 5E FF gives 0xFF5E.
std::optional<char16_t> SingleUtf16Unit(const std::string& utf16le) {
    if (utf16le.size() != 2) {
        return std::nullopt;
    }
    const auto low = static_cast<std::uint8_t>(utf16le[0]);
    const auto high = static_cast<std::uint8_t>(utf16le[1]);
    return static_cast<char16_t>(low | (high << 8));
}

std::string Utf16UnitBytes(char16_t unit) {
    return {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

// The code tables, built once from iconv. Only mappings that survive the way back are kept, so
// that every byte sequence converts back to itself.
class Tables {
public:
    Tables() {
        single_.fill(kNoCharacter);
        // Indexed by lead and trail together, so the pair 81 60 sits at 0x8160.
        doubles_.assign(0x10000, kNoCharacter);
        IconvHandle decoder("UTF-16LE", "CP932");
        IconvHandle encoder("CP932", "UTF-16LE");
        // Without both descriptors the tables stay empty, and ToUnicode then turns each byte
        // except 0 into its raw character.
        if (!decoder.IsOpen() || !encoder.IsOpen()) {
            return;
        }
        for (int byte = 0; byte < 0x100; ++byte) {
            const std::string bytes(1, static_cast<char>(byte));
            if (auto unit = RoundTrip(decoder, encoder, bytes)) {
                single_[static_cast<std::size_t>(byte)] = *unit;
                Remember(*unit, bytes);
            }
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!Cp932::IsLeadByte(static_cast<std::uint8_t>(lead))) {
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!Cp932::IsTrailByte(static_cast<std::uint8_t>(trail))) {
                    continue;
                }
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                if (auto unit = RoundTrip(decoder, encoder, bytes)) {
                    doubles_[static_cast<std::size_t>((lead << 8) | trail)] = *unit;
                    Remember(*unit, bytes);
                }
            }
        }
    }

    // NUL is a real character; every other missing mapping is kNoCharacter.
    std::optional<char16_t> Single(std::uint8_t byte) const {
        const char16_t unit = single_[byte];
        if (unit == kNoCharacter && byte != 0) {
            return std::nullopt;
        }
        return unit;
    }

    std::optional<char16_t> Double(std::uint8_t lead, std::uint8_t trail) const {
        const char16_t unit = doubles_[static_cast<std::size_t>((lead << 8) | trail)];
        if (unit == kNoCharacter) {
            return std::nullopt;
        }
        return unit;
    }

    // The pointer leads into the map, which does not change after construction, so it stays valid
    // as long as the tables do.
    const std::string* Encode(char16_t unit) const {
        const auto found = encode_.find(unit);
        return found == encode_.end() ? nullptr : &found->second;
    }

private:
    // Decodes the bytes, encodes the result and compares. Where two byte pairs decode to the same
    // character, only the pair the encoder picks is kept; the other is treated as unmapped and
    // travels as raw bytes.
    static std::optional<char16_t> RoundTrip(IconvHandle& decoder, IconvHandle& encoder,
                                             const std::string& bytes) {
        const auto utf16 = decoder.Convert(bytes);
        if (!utf16) {
            return std::nullopt;
        }
        const auto unit = SingleUtf16Unit(*utf16);
        // A character in the raw-byte range is refused, because FromUnicode would write it as one
        // raw byte instead of its own encoding.
        if (!unit || (*unit >= Cp932::kRawByteBase && *unit <= Cp932::kRawByteBase + 0xFF)) {
            return std::nullopt;
        }
        const auto back = encoder.Convert(Utf16UnitBytes(*unit));
        if (!back || *back != bytes) {
            return std::nullopt;
        }
        return unit;
    }

    // The round trip lets only one byte sequence through for a unit, so emplace finds no earlier
    // entry to keep.
    void Remember(char16_t unit, const std::string& bytes) { encode_.emplace(unit, bytes); }

    std::array<char16_t, 0x100> single_{};
    std::vector<char16_t> doubles_;
    std::unordered_map<char16_t, std::string> encode_;
};

// Immutable after construction, so sharing it between tests and threads is safe.
const Tables& CodeTables() {
    // Built on the first call; other threads calling meanwhile wait until it is complete.
    static const Tables tables;
    return tables;
}

QChar RawByte(std::uint8_t byte) {
    return QChar(static_cast<char16_t>(Cp932::kRawByteBase + byte));
}

}  // namespace

bool Cp932::IsLeadByte(std::uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The range overlaps ASCII: 0x5C, the backslash, is also the second byte of 81 5C. A byte can
// therefore be judged only by reading from the start of the text.
bool Cp932::IsTrailByte(std::uint8_t byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

QString Cp932::ToUnicode(std::string_view bytes) {
    const Tables& tables = CodeTables();
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t index = 0;
    while (index < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[index]);
        // A lead byte at the very end has no trail and is handled as a single byte. When a pair is
        // not in the table, only the lead is consumed and the next byte is read afresh: 82 41
        // gives U+F782 and then the letter A.
        if (IsLeadByte(byte) && index + 1 < bytes.size()) {
            const auto trail = static_cast<std::uint8_t>(bytes[index + 1]);
            if (auto unit = tables.Double(byte, trail)) {
                text.append(QChar(*unit));
                index += 2;
                continue;
            }
        }
        if (auto unit = tables.Single(byte)) {
            text.append(QChar(*unit));
        } else {
            text.append(RawByte(byte));
        }
        ++index;
    }
    return text;
}

std::string Cp932::FromUnicode(QStringView text) {
    const Tables& tables = CodeTables();
    std::string bytes;
    // Only a starting size: a two-byte character makes the result longer than the text.
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = StoredForm(text[index].unicode());
        // Raw bytes are written without a table lookup, so U+F782 becomes the byte 82 again.
        if (unit >= kRawByteBase && unit <= kRawByteBase + 0xFF) {
            bytes.push_back(static_cast<char>(unit - kRawByteBase));
        } else if (const std::string* encoded = tables.Encode(unit)) {
            bytes += *encoded;
        } else {
            // A surrogate pair is one character to the user, so its second half is skipped and the
            // pair gives one question mark, not two. A lone surrogate gives one as well.
            if (QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
                text[index + 1].isLowSurrogate()) {
                ++index;
            }
            bytes.push_back(kUnmappable);
        }
    }
    return bytes;
}

// Works on its own copy and replaces unit for unit, so the length and all positions in the text
// stay the same.
QString Cp932::StoredForms(QStringView text) {
    QString stored = text.toString();
    for (QChar& character : stored) {
        character = QChar(StoredForm(character.unicode()));
    }
    return stored;
}
