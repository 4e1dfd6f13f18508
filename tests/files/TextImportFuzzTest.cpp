#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TextExchangeFixture.h"
#include "core/Language.h"

namespace files_test {
namespace {

// Mangled exports: whatever the file holds, the import must stay inside the image's buffers and
// leave an image whose export reads back to the same export. (The image itself may differ: the
// settings the file does not carry, such as a channel's scan membership, take their defaults.)
class TextImportFuzzTest : public TextExchangeTest {};

std::string Mangle(const std::string& text, std::mt19937& random) {
    std::string out = text;
    static const std::string kBytes = ",\"$\r\n\\0123456789\x81\x95\x5C\xFF=";
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int edit = 0; edit < edits && !out.empty(); ++edit) {
        const std::size_t at = random() % out.size();
        switch (random() % 4) {
            case 0:
                out[at] = kBytes[random() % kBytes.size()];
                break;
            case 1:
                out.insert(at, 1, kBytes[random() % kBytes.size()]);
                break;
            case 2:
                out.erase(at, 1 + random() % 16);
                break;
            default: {
                // A line copied elsewhere: records for other zones and rows, repeated keys. The
                // draws are taken one by one, so every compiler mangles alike.
                const std::size_t to = random() % out.size();
                const std::size_t length = 1 + random() % 80;
                out.insert(to, out.substr(at, length));
                break;
            }
        }
    }
    return out;
}

TEST_F(TextImportFuzzTest, MangledFilesImportSafely) {
    FillEveryZoneKind();
    const std::string original = CExportData::BuildText();
    const QString wrongFile = CLanguage::Instance().GetUiText(10026014);
    const QString otherFile = CLanguage::Instance().GetUiText(10007103);
    // "%s record(s) of the file are damaged ...": the count leads.
    const QString damaged = CLanguage::Instance().GetUiText(10007107);
    const QString damagedTail = damaged.mid(damaged.indexOf(QStringLiteral("%s")) + 2);
    std::mt19937 random(20261214);
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        const std::string mangled = Mangle(original, random);
        const std::size_t shown = test_objects::Modal().Shown().size();
        const int result = Import(mangled);
        EXPECT_TRUE(result == CImportData::kResultOk || result == CImportData::kResultRefused);
        // The only boxes are the header's and the count of damaged records.
        const auto& boxes = test_objects::Modal().Shown();
        for (std::size_t box = shown; box < boxes.size(); ++box) {
            const QString& text = boxes[box].text;
            EXPECT_TRUE(text == wrongFile || text.startsWith(otherFile) ||
                        text.endsWith(damagedTail))
                << "round " << round << ": " << text.toStdString();
        }
        const std::string exported = CExportData::BuildText();
        ASSERT_EQ(Import(exported), CImportData::kResultOk) << "round " << round;
        ASSERT_EQ(CExportData::BuildText(), exported) << "round " << round;
    }
}

}  // namespace
}  // namespace files_test
