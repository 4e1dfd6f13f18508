/*
 * Builds the display name of a parameter set from a text template; set 0 is numbered 1.
 */
#include "model/FivetoneLayout.h"

#include "core/Language.h"

namespace fivetone_layout {

namespace {
constexpr int kSetNameText = 10150009;
}  // namespace

std::string SystemParameterSetName(int set) {
    if (set < 0 || set >= kParameterSetCount) {
        return {};
    }
    return FillText(Text(kSetNameText), {std::to_string(set + 1)});
}

}  // namespace fivetone_layout
