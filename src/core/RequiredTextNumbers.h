#pragma once

#include <span>

// Every text number the program shows, plus the display names of the two languages. A language
// file that lacks any of them is refused at start-up, so a screen never shows an empty text.
// Kept in ascending order; add the numbers a new screen uses.
std::span<const int> RequiredTextNumbers();
