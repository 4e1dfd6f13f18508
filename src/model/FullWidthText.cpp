#include "model/FullWidthText.h"

#include <array>
#include <cstdint>

#include "platform/Cp932.h"

namespace {

constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr std::uint8_t kLastPrintable = 0x7E;

// The CP932 code of the full-width form of each byte from 0x20 (the ideographic space) to 0x7E.
// The quotation marks take the codes a Japanese Windows system gives them.
constexpr std::array<std::uint16_t, kLastPrintable - kFirstPrintable + 1> kFullWidthCodes{
    0x8140, 0x8149, 0xFA57, 0x8194, 0x8190, 0x8193, 0x8195, 0xFA56,  // space ! " # $ % & '
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ( ) * + , - . /
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 0-7
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 8 9 : ; < = > ?
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // @ A-G
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // H-O
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // P-W
    0x8277, 0x8278, 0x8279, 0x816D, 0x815F, 0x816E, 0x814F, 0x8151,  // X Y Z [ \ ] ^ _
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // ` a-g
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // h-o
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // p-w
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,          // x y z { | } ~
};

}  // namespace

std::string CFullWidthText::Convert(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() * 2);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<std::uint8_t>(text[index]);
        if (Cp932::IsLeadByte(byte) && index + 1 < text.size()) {
            converted += text[index];
            converted += text[++index];
        } else if (byte >= kFirstPrintable && byte <= kLastPrintable) {
            const std::uint16_t code = kFullWidthCodes[byte - kFirstPrintable];
            converted += static_cast<char>(code >> 8);
            converted += static_cast<char>(code & 0xFF);
        } else {
            converted += text[index];
        }
    }
    return converted;
}
