// The display bitmap reader feeding the power-on picture: any file put where a new data set takes
// its sample picture from, then a new data set made, which reads it into the BitmapBlock.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::WriteFile(QStringLiteral("Portable_Sample.bmp"), std::span(data, size));
    fuzz_support::NewDataSet();
    return 0;
}
