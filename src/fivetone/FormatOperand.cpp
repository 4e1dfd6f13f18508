/*
 * Describes the operand of each keyword as data: its rule, range, scale and the room it needs.
 * Of() searches a table built on its first call, then tries the few keywords that need only a
 * rule, and ends at kNone. The helpers take and return descriptions by value, so a shared one such
 * as the count can be extended for one keyword without changing the others.
 */
#include "fivetone/FormatOperand.h"

#include <array>

#include "model/FivetoneLayout.h"

namespace Transceiver::Fivetone {

namespace {

using Rule = FormatOperand::Rule;
using Scale = FormatOperand::Scale;

constexpr int kEncode = fivetone_layout::kEncodeList;
constexpr int kDecode = fivetone_layout::kDecodeList;
// Room is what must be free, not always what is stored: ENTTM asks for 3 although its code byte
// and value take 2.
constexpr std::size_t kNumberRoom = 2;
constexpr std::size_t kWideNumberRoom = 3;
constexpr std::size_t kFrequencyRoom = 6;
constexpr std::size_t kQuotedTextRoom = 4;
constexpr std::size_t kShortTextLength = 14;
// The two runs start 8 codes apart, so SSTO has 135 to 142 before the codes of STO begin.
constexpr std::uint8_t kSstoDigit1 = 135;
constexpr std::uint8_t kStoDigit1 = 143;

FormatOperand Number(double minimum, double maximum, int digits, std::size_t room,
                     Scale scale = Scale::kByte) {
    FormatOperand operand;
    operand.rule = Rule::kNumber;
    operand.minimum = minimum;
    operand.maximum = maximum;
    operand.digits = digits;
    operand.room = room;
    operand.scale = scale;
    return operand;
}

// Range, scale and room stay those of the number passed in; the format name adds nothing to the
// room.
FormatOperand WithFormat(FormatOperand operand, int list) {
    operand.rule = Rule::kNumberThenFormat;
    operand.referencedList = list;
    return operand;
}

// The list has a meaning only for rules that name a format; the others just carry the default.
FormatOperand Simple(Rule rule, std::size_t room, int list = kEncode) {
    FormatOperand operand;
    operand.rule = rule;
    operand.room = room;
    operand.referencedList = list;
    return operand;
}

struct Entry {
    std::string_view keyword;
    FormatOperand operand;
};

// The size has to match the number of rows. Too many rows do not compile, while too few leave
// entries with an empty keyword at the end.
std::array<Entry, 43> BuildEntries() {
    // With one decimal allowed, these are the lowest and highest values that round to 300 and 3000
    // whole hertz.
    constexpr double kToneMinimum = 299.5;
    constexpr double kToneMaximum = 3000.4;
    FormatOperand tone = Number(kToneMinimum, kToneMaximum, 4, kWideNumberRoom, Scale::kToneHz);
    tone.decimal = true;
    // The codes 251 and 252 for UP and DOWN lie above both maximums, 100 and 128, so they cannot
    // collide with a channel or zone number.
    FormatOperand channel = Number(1, 100, 3, kWideNumberRoom);
    channel.upDown = true;
    FormatOperand zone = Number(1, 128, 3, kWideNumberRoom);
    zone.upDown = true;
    FormatOperand shortText = Simple(Rule::kQuotedText, kQuotedTextRoom);
    shortText.maxTextLength = kShortTextLength;
    FormatOperand ssto = Simple(Rule::kDigitRun, 1);
    ssto.firstCode = kSstoDigit1;
    FormatOperand sto = ssto;
    sto.firstCode = kStoDigit1;
    const FormatOperand alert = Number(1, 8, 1, kNumberRoom);
    const FormatOperand count = Number(0, 255, 3, kNumberRoom);
    // 2554 is the largest value that still fits a byte: (2554 + 5) / 10 gives 255 in whole
    // numbers, while 2555 would give 256.
    const FormatOperand tenMs = Number(0, 2554, 4, kNumberRoom, Scale::kTenMs);
    const FormatOperand encodeFormat = Simple(Rule::kFormat, kNumberRoom, kEncode);
    const FormatOperand decodeFormat = Simple(Rule::kFormat, kNumberRoom, kDecode);
    const FormatOperand frequency = Simple(Rule::kFrequency, kFrequencyRoom);
    const FormatOperand subtone = Simple(Rule::kSubtone, kWideNumberRoom);
    return {{
        {"ALERT", alert}, {"ALERTG", alert}, {"ALERTI", alert},
        {"BEEP", count}, {"BEEPG", count}, {"BEEPI", count}, {"DELL", count}, {"REP", count},
        {"RSML", count},
        {"SLEN", Number(0, 9, 1, kNumberRoom)},
        {"RIGN", tenMs}, {"RSMS", tenMs}, {"ERASE", tenMs},
        {"DEL", Number(0, 7000, 4, kWideNumberRoom, Scale::kWord)},
        {"LEN", Number(0, 7000, 4, kWideNumberRoom, Scale::kWord)},
        {"PAUSE", Number(0, 300, 3, kWideNumberRoom, Scale::kWord)},
        {"TONE", tone},
        {"ENTTM", Number(0, 255, 3, kWideNumberRoom)},
        {"SELCH", channel}, {"SELGR", zone},
        {"RXF", frequency}, {"TXF", frequency},
        {"SCR", subtone}, {"SCT", subtone}, {"XSAT", subtone},
        {"TEXT", Simple(Rule::kQuotedText, kQuotedTextRoom)}, {"SELTXT", shortText},
        {"STTXT", shortText},
        {"ENC", encodeFormat}, {"ENCA", encodeFormat}, {"ENCG", encodeFormat},
        {"ENCI", encodeFormat},
        {"DECA", decodeFormat}, {"DECF", decodeFormat}, {"DECG", decodeFormat},
        {"DECI", decodeFormat},
        {"IDLON", WithFormat(count, kEncode)},
        {"RACK", WithFormat(tenMs, kDecode)},
        {"DECAT", WithFormat(tenMs, kDecode)},
        {"DECGT", WithFormat(tenMs, kDecode)},
        {"DECIT", WithFormat(tenMs, kDecode)},
        {"SSTO", ssto}, {"STO", sto},
    }};
}

}  // namespace

// The match is exact, case included. An unknown keyword is not reported as such: it gets the same
// kNone description, with room 1, as a keyword without an operand.
FormatOperand FormatOperand::Of(std::string_view keyword) {
    static const std::array<Entry, 43> kEntries = BuildEntries();
    for (const Entry& entry : kEntries) {
        if (entry.keyword == keyword) {
            return entry.operand;
        }
    }
    if (keyword == "TSET") {
        return Simple(Rule::kToneSet, 1);
    }
    if (keyword == "OPT") {
        return Simple(Rule::kOption, 1);
    }
    if (keyword == "SEND" || keyword == "CMP") {
        return Simple(Rule::kToneSequence, 1);
    }
    return Simple(Rule::kNone, 1);
}

}  // namespace Transceiver::Fivetone
