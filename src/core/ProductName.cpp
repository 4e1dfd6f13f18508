/*
 * Passes the product name to FillText as its only argument.
 */
#include "core/ProductName.h"

#include <utility>

#include "core/Language.h"

std::string WithProductName(std::string text) {
    return FillText(std::move(text), {std::string(kProductName)});
}
