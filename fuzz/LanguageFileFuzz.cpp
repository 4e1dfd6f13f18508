// The language file parser on any file: header, records over several lines, quoting, the
// required texts. A parser of its own per input, so the English texts the error boxes show stay.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "core/LanguageAnalys.h"
#include "core/RequiredTextNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LanguageAnalys parser;
    if (parser.LoadFromPath(
            fuzz_support::WriteFile(QStringLiteral("fuzz.lng"), std::span(data, size)))) {
        for (int index = 0; index < parser.LanguageCount(); ++index) {
            parser.SetLanguageIndex(index);
            for (const int number : RequiredTextNumbers()) {
                parser.GetText(number);
            }
        }
    }
    return 0;
}
