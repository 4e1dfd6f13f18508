// The ".itm" text import on any file, then an export of what it left: the import stays inside the
// image's buffers, and the image it leaves exports a text that imports back to the same export.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "files/ExportData.h"
#include "files/ImportData.h"

namespace {

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The first line where the export and the export after reading it back part.
void ReportFirstDifference(const std::string& first, const std::string& second) {
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) {
        ++at;
    }
    const std::size_t lineStart = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
    std::fprintf(stderr, "export:    %s\nread back: %s\n",
                 first.substr(lineStart, first.find('\n', at) - lineStart).c_str(),
                 second.substr(lineStart, second.find('\n', at) - lineStart).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input starts from a new data set, so a finding replays on its own.
    fuzz_support::ReturnToNewDataSet();
    CImportData& import = CImportData::Instance();
    import.ReadImportFile(fuzz_support::WriteFile(QStringLiteral("fuzz.itm"), std::span(data, size)));

    const std::string exported = CExportData::BuildText();
    const int result =
        import.ReadImportFile(fuzz_support::WriteFile(QStringLiteral("export.itm"), BytesOf(exported)));
    const std::string again = CExportData::BuildText();
    fuzz_support::DeliverPostedEvents();
    if (result != CImportData::kResultOk || again != exported) {
        ReportFirstDifference(exported, again);
        std::abort();
    }
    return 0;
}
