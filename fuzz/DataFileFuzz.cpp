// The data file reader on any bytes: whatever the file holds, the reader refuses what does not
// fit and never reads or writes outside its buffers.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "files/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDataFile::ProductField header{};
    CDataFile::Instance().ReadDataBytes(std::span(data, size), header);
    return 0;
}
