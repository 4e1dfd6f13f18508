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
    10002003,
    10002004,
    10002501,
    // 003: menu items
    10003901,
    10003902,
    // 004: grid menu items
    10004001,
    10004002,
    10004003,
    // 013: model information
    10013003,
    10013004,
    10013005,
    10013011,
    10013012,
    10013013,
    10013014,
    10013101,
    10013102,
    // 025: message captions
    10025001,
    10025002,
    10025003,
    // 026: warnings
    10026002,
    10026003,
    10026004,
    10026007,
    10026008,
    10026016,
    10026017,
    10026027,
    10026043,
    10026049,
    10026050,
    10026054,
    10026055,
    10026056,
    10026059,
    10026060,
    10026083,
    10026104,
    10026130,
    10026131,
    10026142,
    10026143,
    10026160,
    // 029: picker entries
    10029001,
    10029011,
    10029012,
    10029013,
    10029014,
    10029022,
    10029023,
    10029024,
    // 071: group IDs
    10071502,
    // 101: keypad bar
    10101001,
    // 114: list grids
    10114006,
    // the display names of the two languages
    19000001,
    19000002,
};

}  // namespace

std::span<const int> RequiredTextNumbers() {
    return kRequiredTextNumbers;
}
