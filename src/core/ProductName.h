#pragma once

#include <string>
#include <string_view>

// The product name, used as a caption and put into the texts that carry "%s".
inline constexpr std::string_view kProductName = "ZTR-5K";

// The text with its first "%s" replaced by the product name. Language texts are data, never a
// printf format, so a stray "%" in a translation cannot do harm.
std::string WithProductName(std::string text);
