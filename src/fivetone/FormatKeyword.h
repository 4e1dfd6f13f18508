#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Transceiver::Fivetone {

// One word of the 5-tone format language and the code byte it becomes.
struct FormatKeyword {
    // How the compiler reads what follows the word.
    enum OperandKind : std::uint8_t {
        kNoOperand = 0,
        kOperand = 1,       // parsed by the rule of the entry's code
        kToneSequence = 3,  // "SEND", "CMP"
        kOptionName = 4,    // "OPT"
    };

    std::string keyword;
    std::uint8_t code = 0;
    OperandKind operandKind = kNoOperand;
    // The entry stands for the word together with one fixed operand (its descriptor); the
    // command list then inserts both.
    bool fixedOperand = false;
    // What the command list shows after the word: the fixed operand or the operand's class.
    std::string descriptor;

    // The command list's text: the word, and the descriptor after a blank when there is one.
    std::string ListText() const { return descriptor.empty() ? keyword : keyword + " " + descriptor; }
};

// The words of encode formats (184 entries) and of decode formats (144), in the order the
// compiler looks them up and the command list shows them.
const std::vector<FormatKeyword>& EncodeKeywordTable();
const std::vector<FormatKeyword>& DecodeKeywordTable();

}  // namespace Transceiver::Fivetone
