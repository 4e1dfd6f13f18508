// The source file reader (the merge store behind a file header) on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "files/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDataFile::ProductField header{};
    CDataFile::Instance().ReadSourceBytes(std::span(data, size), header);
    return 0;
}
