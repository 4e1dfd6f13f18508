/*
 * Zeroes the whole record first, because the fill also covers the range fields, then sets those
 * ranges.
 */
#include "print/PrintOptions.h"

void InitPrintOptions(PrintOptions& options) {
    options.field.fill(0);
    options[PrintOptions::kZoneFrom] = PrintOptions::kZoneMin;
    options[PrintOptions::kZoneTo] = PrintOptions::kZoneMax;
    options[PrintOptions::kSystemFrom] = PrintOptions::kSystemMin;
    options[PrintOptions::kSystemTo] = PrintOptions::kSystemMax;
}
