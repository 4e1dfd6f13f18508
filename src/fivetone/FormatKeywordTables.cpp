/*
 * Builds two tables of words, code bytes and operand texts, one for encode formats and one for
 * decode formats. TableBuilder appends entries in the order of the calls, and the codes need not
 * rise with it: CRC with 195 stands between CLOSE with 38 and CTTP with 39. The tables number
 * their words independently, so 33 is AUTR in the first and ALERTG in the second. Each table is
 * built on first use and shared from then on.
 */
#include <array>
#include <string_view>

#include "fivetone/FormatKeyword.h"

// The keyword tables of the 5-tone format language. A word without a descriptor takes no operand;
// "SEND" and "CMP" take tone sequences, "OPT" an option name, every other word one operand.

namespace Transceiver::Fivetone {

namespace {

// Collects entries through chained calls, each of which returns the builder. AddFixed, AddGroup
// and AddHexTones all go through Add and then mark the new entry as fixed.
class TableBuilder {
public:
    // The count only spares reallocations; the number of entries added is not checked against it.
    explicit TableBuilder(std::size_t expected) { entries_.reserve(expected); }

    TableBuilder& Add(int code, std::string_view keyword, std::string_view descriptor = {}) {
        FormatKeyword entry;
        // Both views are copied into strings, so the temporary texts that AddGroup and AddHexTones
        // build may end with the call.
        entry.keyword = keyword;
        // The code is cut to one byte, so it has to lie within 0 to 255; 256 would become 0.
        entry.code = static_cast<std::uint8_t>(code);
        entry.descriptor = descriptor;
        entry.operandKind = KindOf(keyword, descriptor);
        entries_.push_back(entry);
        return *this;
    }

    // Words that stand with one fixed operand each, codes rising by one from the first.
    TableBuilder& AddFixed(int firstCode, std::string_view keyword,
                           std::initializer_list<std::string_view> operands) {
        int code = firstCode;
        for (const std::string_view operand : operands) {
            Add(code++, keyword, operand);
            // Add leaves the flag false, so it is set on the entry just appended.
            entries_.back().fixedOperand = true;
        }
        return *this;
    }

    // A tone group's eight tones: prefix "1" to prefix "8".
    TableBuilder& AddGroup(int firstCode, std::string_view keyword, std::string_view prefix) {
        for (int digit = 1; digit <= kGroupTones; ++digit) {
            // From 102 with "^K" this gives "^K1" as 102 up to "^K8" as 109, so the next group can
            // start at 110. An empty prefix leaves the bare digit as the operand.
            Add(firstCode + digit - 1, keyword, std::string(prefix) + std::to_string(digit));
            entries_.back().fixedOperand = true;
        }
        return *this;
    }

    // The sixteen hex tones "#0" to "#F".
    TableBuilder& AddHexTones(int firstCode, std::string_view keyword) {
        constexpr std::string_view kHexDigits = "0123456789ABCDEF";
        for (std::size_t digit = 0; digit < kHexDigits.size(); ++digit) {
            // "#A" is position 10, so from 86 it gets 96, and "#F" gets 101.
            Add(firstCode + static_cast<int>(digit), keyword, std::string("#") + kHexDigits[digit]);
            entries_.back().fixedOperand = true;
        }
        return *this;
    }

    // Moves the entries out and leaves the builder empty, so it has to be the last call.
    std::vector<FormatKeyword> Take() { return std::move(entries_); }

private:
    static constexpr int kGroupTones = 8;

    // The word is judged before the descriptor: "SEND" with "#0" is a tone sequence, not a plain
    // operand. Of the other words, "BEEP" with "num" takes an operand and "RXP" takes none.
    static FormatKeyword::OperandKind KindOf(std::string_view keyword, std::string_view descriptor) {
        if (keyword == "SEND" || keyword == "CMP") {
            return FormatKeyword::kToneSequence;
        }
        if (keyword == "OPT") {
            return FormatKeyword::kOptionName;
        }
        return descriptor.empty() ? FormatKeyword::kNoOperand : FormatKeyword::kOperand;
    }

    std::vector<FormatKeyword> entries_;
};

constexpr std::size_t kEncodeEntries = 184;
constexpr std::size_t kDecodeEntries = 144;

std::vector<FormatKeyword> BuildEncodeTable() {
    TableBuilder table(kEncodeEntries);
    table.Add(32, "ALERT", "num").Add(33, "AUTR").Add(34, "BEEP", "num").Add(35, "BKTOF")
        .Add(36, "BKTON").Add(37, "BLTOF").Add(38, "CLOSE").Add(195, "CRC").Add(39, "CTTP")
        .Add(40, "DEL", "xtime").Add(41, "DELL", "ltime").Add(42, "DIFIX").Add(43, "DISPF")
        .Add(44, "DISPS").Add(45, "DTAIL").Add(46, "EMGON").Add(47, "ENC", "enc")
        .Add(48, "ENTTM", "ltime").Add(49, "ERRX0").Add(50, "ERRX1").Add(233, "IDLOF")
        .Add(232, "IDLON", "vtime enc").Add(51, "KEYD").Add(52, "KEYE").Add(191, "KNOBD")
        .Add(192, "KNOBE").Add(53, "LEDF").Add(54, "LEDS").Add(55, "LEN", "xtime").Add(56, "OPEN")
        .Add(57, "RACK", "stime dec").Add(60, "REP", "rep").Add(61, "RIGN", "stime")
        .Add(62, "RKILL1").Add(83, "RKILL2").Add(63, "RSML", "ltime").Add(64, "RSMS", "stime")
        .Add(66, "RSTUN").Add(67, "RVIVE").Add(68, "RXF", "rf-freq").Add(69, "RXP").Add(70, "RX")
        .Add(71, "SBUSY").Add(72, "SCHK").Add(231, "SCLOS").Add(73, "SCOFF").Add(74, "SCPH")
        .Add(75, "SCR", "st-tone").Add(76, "SCRP").Add(77, "SCT", "st-tone").Add(78, "SCTP")
        .Add(79, "SDIAL").Add(80, "SELCH", "channel").Add(81, "SELC").Add(82, "SELD")
        .Add(196, "SELGR", "zone").Add(84, "SELM").Add(193, "SELMC").Add(85, "SELS");
    // The hex tones fill 86 to 101 and the groups up to "^U" fill 102 to 141. "^V" lies apart at
    // 183 to 190, because 142 onwards belongs to other words.
    table.AddHexTones(86, "SEND")
        .AddGroup(102, "SEND", "^K").AddGroup(110, "SEND", "^Q").AddGroup(118, "SEND", "^RX")
        .AddGroup(126, "SEND", "^TX").AddGroup(134, "SEND", "^U").AddGroup(183, "SEND", "^V");
    table.Add(142, "SENDC").Add(144, "SENDS").Add(145, "SLEN", "ofs").Add(230, "SOPEN")
        .Add(146, "STOPS").Add(147, "STRTS").Add(194, "SYNC").Add(148, "TEXT", "'text'")
        .Add(149, "TONE", "af-freq").Add(150, "TPD").Add(151, "TPE");
    // Twelve operands take 153 to 164, right up to "TXD" at 165; another one at the end would
    // collide with it.
    table.AddFixed(153, "TSET", {"ZVEI", "CCIR", "EEA", "PZVEI", "DZVEI", "PCCIR", "PDZVEI",
                                 "ZVEI2", "EIA", "Natel", "AP-369", "Vorlane"});
    table.Add(165, "TXD").Add(166, "TXF", "rf-freq").Add(167, "TXK").Add(168, "TXM")
        .Add(169, "TXP").Add(170, "TXS").Add(171, "TXT").Add(172, "TXTOF").Add(173, "XCARR")
        .Add(174, "XCLOS").Add(175, "XCTCM").Add(176, "XCTCN").Add(177, "XCTCW").Add(178, "XNOT")
        .Add(179, "XOPEN").Add(180, "XSAT", "st-tone").Add(181, "XSCAN").Add(182, "XSENS")
        .Add(197, "SGPS").Add(198, "RAUXA0").Add(199, "RAUXA1").Add(200, "RAUXB0")
        .Add(201, "RAUXB1");
    // Fills 202 to 209, just below "SCV" at 210.
    table.AddGroup(202, "SEND", "^M");
    table.Add(210, "SCV").Add(211, "STVU").Add(212, "PAUSE", "lwtime").Add(213, "SPAUS")
        .Add(214, "SCVM").Add(215, "VIB").Add(216, "SELT");
    return table.Take();
}

std::vector<FormatKeyword> BuildDecodeTable() {
    TableBuilder table(kDecodeEntries);
    table.Add(32, "ALERT", "num").Add(33, "ALERTG", "num").Add(34, "ALERTI", "num")
        .Add(35, "BEEP", "num").Add(36, "BEEPG", "num").Add(37, "BEEPI", "num").Add(38, "BLTOF")
        .Add(39, "BLTON").Add(40, "CKSAT").Add(41, "AUTR").Add(162, "CKCRC");
    // The hex tones fill 42 to 57, the groups up to "^U" 58 to 97, and "^V" 152 to 159.
    table.AddHexTones(42, "CMP")
        .AddGroup(58, "CMP", "^K").AddGroup(66, "CMP", "^Q").AddGroup(74, "CMP", "^RX")
        .AddGroup(82, "CMP", "^TX").AddGroup(90, "CMP", "^U").AddGroup(152, "CMP", "^V");
    table.Add(98, "DECA", "dec").Add(99, "DECF", "dec").Add(100, "DECG", "dec")
        .Add(101, "DECI", "dec").Add(102, "DECAT", "time dec").Add(103, "DECGT", "time dec")
        .Add(104, "DECIT", "time dec").Add(105, "DISPF").Add(106, "DISPM").Add(107, "DISPQ")
        .Add(108, "DSPMT").Add(109, "DSPQT").Add(110, "EMGOF").Add(111, "ENCA", "enc")
        .Add(112, "ENCG", "enc").Add(113, "ENCI", "enc").Add(114, "ERASE", "time").Add(115, "GRPP")
        .Add(116, "GRP0").Add(117, "GRP0A").Add(118, "GRPA").Add(119, "GRPN").Add(120, "HORN")
        .Add(122, "LEDF").Add(123, "MONC").Add(124, "MONF").Add(125, "MONO");
    // Two calls, since the codes are not neighbours: one call with both names would give "FFSK"
    // 128 instead of 129.
    table.AddFixed(127, "OPT", {"5TONE"}).AddFixed(129, "OPT", {"FFSK"});
    table.Add(130, "QUEUE").Add(131, "REPOF").Add(132, "RKILL1").Add(121, "RKILL2")
        .Add(133, "RSTUN").Add(134, "RVIVE").Add(163, "SELTXT", "'text'")
        .Add(164, "STTXT", "'text'").Add(160, "SENDPC");
    // With the empty prefix the operands are "1" to "8": "SSTO" fills 135 to 142 and "STO" 143 to
    // 150.
    table.AddGroup(135, "SSTO", "").AddGroup(143, "STO", "");
    table.Add(151, "XPASS").Add(165, "RGPS").Add(166, "RTVU");
    // These comparisons fill 167, 168 to 175 and 176, and are looked up after the "CMP" entries
    // added earlier.
    table.AddFixed(167, "CMP", {"^TONE"}).AddGroup(168, "CMP", "^M").AddFixed(176, "CMP", {"#*"});
    table.Add(177, "RCV").Add(178, "VIB");
    return table.Take();
}

}  // namespace

const std::vector<FormatKeyword>& EncodeKeywordTable() {
    // Initialized once, on the first call, even when several threads make it; the reference stays
    // valid until the program ends.
    static const std::vector<FormatKeyword> table = BuildEncodeTable();
    return table;
}

const std::vector<FormatKeyword>& DecodeKeywordTable() {
    static const std::vector<FormatKeyword> table = BuildDecodeTable();
    return table;
}

}  // namespace Transceiver::Fivetone
