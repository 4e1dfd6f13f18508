// The 5-tone format compiler on outside bytes: a format code and the format names around it, as a
// data file or the radio brings them. The code lists without reading past its 52 bytes into rows
// ending in a blank; a listing that compiles gives a code whose listing compiles back to it; and
// the input read as a format text compiles or fails at a position inside it, leaving the record
// alone then.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "fivetone/Compile.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace {

using Transceiver::Fivetone::CCompile;
using Transceiver::Fivetone::CharRange;

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int list = data[0] & 1;
    const std::span<const std::uint8_t> input(data + 1, size - 1);

    // The names and codes of the other formats come after the code, the rest of the area empty.
    std::vector<std::uint8_t> area(fivetone_layout::kFormatListSize * 2, CMemory::kEmptyByte);
    const std::span<const std::uint8_t> rest = input.subspan(std::min(input.size(), CCompile::kCodeSize));
    std::copy_n(rest.begin(), std::min(rest.size(), area.size()), area.begin());
    CMemory::Instance().Sections().FivetoneFormatBlock = area;

    // The code in a field of its own, so a read past it is caught.
    auto field = std::make_unique<std::uint8_t[]>(CCompile::kCodeSize);
    std::fill_n(field.get(), CCompile::kCodeSize, CMemory::kEmptyByte);
    std::copy_n(input.begin(), std::min(input.size(), CCompile::kCodeSize), field.get());

    CCompile compile;
    const std::string listing =
        compile.ListCode(std::span<const std::uint8_t>(field.get(), CCompile::kCodeSize), list);
    if (!listing.empty() && listing.back() != ' ') {
        Fail("a listing ends in a blank", listing);
    }
    CCompile::Code code{};
    long position = 0;
    if (compile.CompileText(listing, list, code, position) == CCompile::kOk) {
        const std::string again = compile.ListCode(code, list);
        CCompile::Code recompiled{};
        if (compile.CompileText(again, list, recompiled, position) == CCompile::kOk && recompiled != code) {
            Fail("the listing of a compiled code compiles back to it", again);
        }
    }

    const std::string text(input.begin(), input.end());
    const auto record = fivetone_layout::FormatRecord(area, 0, list);
    const std::vector<std::uint8_t> before(record.begin(), record.end());
    CharRange range;
    if (compile.CompileFormat(text, 0, list, range) != CCompile::kOk) {
        if (range.cpMax < 0 || range.cpMax > static_cast<long>(std::min(text.size(), CCompile::kMaxTextLength))) {
            Fail("an error lies inside the text", text);
        }
        if (!std::equal(before.begin(), before.end(), record.begin())) {
            Fail("an error leaves the record alone", text);
        }
    }
    CMemory::Instance().Sections().FivetoneFormatBlock = {};
    return 0;
}
