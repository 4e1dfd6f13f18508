#pragma once

#include <cstdint>

// The extended function screen: the functions of the radio's AUX ports (ExtFunctionBlock).
class CExtFuncView {
public:
    static constexpr int kPortCount = 11;

    // 1 when a port other than exceptPort (-1: none) is an input (input 1) or an output
    // (input 0) and carries the function code; always 0 on a portable radio, whose ports are not
    // programmed here.
    static int IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort);
};
