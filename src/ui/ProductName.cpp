/*
 * Replaces the first %s with the product name; text without one comes back unchanged.
 */
#include "ui/ProductName.h"

std::string WithProductName(std::string text) {
    constexpr std::string_view kPlaceholder = "%s";
    const auto at = text.find(kPlaceholder);
    if (at != std::string::npos) {
        text.replace(at, kPlaceholder.size(), kProductName);
    }
    return text;
}
