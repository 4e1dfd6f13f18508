/*
 * Both formatters share Format and differ only in range and OFF value.
 */
#include "core/RanText.h"

#include "core/Language.h"

void CRanText::FormatRan16(std::string& text, int value) {
    Format(text, value, kRan16Range, kRan16Off);
}

void CRanText::FormatRan8(std::string& text, int value) {
    Format(text, value, kRan8Range, kRan8Off);
}

// 255 becomes OFF through FormatRan8 but "255" through FormatRan16.
void CRanText::Format(std::string& text, int value, const Range& range, int offValue) {
    if (value == offValue) {
        text = Text(kOffText);
    } else if (value >= range.minimum && value <= range.maximum) {
        text = std::to_string(value);
    }
}
