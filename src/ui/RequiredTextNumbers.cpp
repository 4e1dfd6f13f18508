#include "ui/RequiredTextNumbers.h"

#include <array>

namespace {

// Grouped by the text's group number (the three digits after the leading 10).
constexpr std::array kRequiredTextNumbers{
    // 000: general
    10000001,
    // 001: product and version lines
    10001001,
    10001003,
    // 002: buttons
    10002501,
    // 025: message captions
    10025001,
    10025002,
    10025003,
    // 026: warnings
    10026083,
    // the display names of the two languages
    19000001,
    19000002,
};

}  // namespace

std::span<const int> RequiredTextNumbers() {
    return kRequiredTextNumbers;
}
