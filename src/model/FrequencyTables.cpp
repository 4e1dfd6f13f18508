#include "core/Frequency.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"

// The frequency helpers that read the image or ask the radio model: the test and tuning frequency
// tables of the image and the fixed channel lists of the model's channel plans. The rest of
// CFrequency lives in core and knows no model.

namespace {

// Each table entry is a pair of little-endian 32-bit values: receive, then transmit.
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kFieldSize = 4;

// ---- Fixed channel lists: runs of equally spaced channels.

struct ChannelRun {
    std::uint32_t firstHz;
    int count;
    std::uint32_t stepHz;
};

constexpr std::uint32_t k20kHz = 20'000;
constexpr std::uint32_t k12500Hz = 12'500;
constexpr std::uint32_t k6250Hz = 6'250;

constexpr std::array kAnalogVhfList = {ChannelRun{154'450'000, 9, k20kHz}};
constexpr std::array kAnalogUhfList = {ChannelRun{465'037'500, 10, k12500Hz},
                                       ChannelRun{468'550'000, 25, k12500Hz}};
constexpr std::array kDigital351List = {ChannelRun{351'200'000, 30, k6250Hz},
                                        ChannelRun{351'168'750, 5, k6250Hz}};
constexpr std::array kDigitalVhfList = {ChannelRun{154'443'750, 28, k6250Hz}};
constexpr std::array kDigitalUhfList = {ChannelRun{467'000'000, 65, k6250Hz}};

// The 351 MHz list ends with the channels below its main run; they are labelled " (Snn)".
constexpr int kDigital351MainRunCount = 30;

// The list's texts carry five decimals; a "%9.6f" text of the same frequency has one more, a
// filler "0", which the label takes the place of. A list text has no filler and keeps every digit.
// Any other digit past the five decimals puts the frequency between two entries of the list.
bool HasOnlyFillerZeros(const std::string& text) {
    const auto length = static_cast<std::size_t>(CFrequency::kFrequencyTextLength);
    return text.size() <= length || text.find_first_not_of('0', length) == std::string::npos;
}

constexpr std::uint32_t kHzPer10Hz = 10;
constexpr std::uint32_t kHzPerWholeMhz = 1'000'000;

// "465.03750": whole megahertz, the point and five decimals.
std::string FixedListText(std::uint32_t hz) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%u.%05u", hz / kHzPerWholeMhz,
                  (hz % kHzPerWholeMhz) / kHzPer10Hz);
    std::string text = buffer.data();
    CCommon::LocalizeDecimalPoint(text);
    return text;
}

// The texts of one list, made once for the decimal point in use: a grid looks a list up for
// every channel it shows.
template <const auto& kRuns>
const std::vector<std::string>& FixedListTexts() {
    thread_local std::string madeWithPoint;
    thread_local std::vector<std::string> texts;
    const std::string_view point = CCommon::DecimalPoint();
    if (texts.empty() || madeWithPoint != point) {
        texts.clear();
        for (const ChannelRun& run : kRuns) {
            for (int index = 0; index < run.count; ++index) {
                const std::uint32_t hz =
                    run.firstHz + static_cast<std::uint32_t>(index) * run.stepHz;
                texts.push_back(FixedListText(hz));
            }
        }
        madeWithPoint = point;
    }
    return texts;
}

const std::vector<std::string>& AnalogList() {
    return CRadioModel::Instance().IsVhfBand() ? FixedListTexts<kAnalogVhfList>()
                                               : FixedListTexts<kAnalogUhfList>();
}

const std::vector<std::string>& DigitalVhfOrUhfList() {
    return CRadioModel::Instance().IsVhfBand() ? FixedListTexts<kDigitalVhfList>()
                                               : FixedListTexts<kDigitalUhfList>();
}

bool UsesDigital351List() { return CRadioModel::Instance().IsFirstModel(); }

const std::vector<std::string>& DigitalList() {
    return UsesDigital351List() ? FixedListTexts<kDigital351List>() : DigitalVhfOrUhfList();
}

const std::vector<std::string>& ApplicableList(int analog) {
    return analog != 0 ? AnalogList() : DigitalList();
}

std::string EntryAt(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}

// ---- The frequency tables of the image.

bool IsEntry(int entry, int count) { return entry >= 0 && entry < count; }

std::size_t FieldOffset(int entry, int transmit) {
    return static_cast<std::size_t>(entry) * kEntrySize +
           (transmit == CFrequency::kTransmit ? kFieldSize : 0);
}

bool TableHolds(std::span<const std::uint8_t> table, int entry) {
    return table.size() >= (static_cast<std::size_t>(entry) + 1) * kEntrySize;
}

std::uint32_t ReadEntry(std::span<const std::uint8_t> table, int entry, int transmit) {
    if (!TableHolds(table, entry)) {
        return CFrequency::kUnsetHz;
    }
    return byteorder::ReadLe32(table, FieldOffset(entry, transmit));
}

void WriteEntry(std::span<std::uint8_t> table, int entry, int transmit, std::uint32_t hz) {
    if (TableHolds(table, entry)) {
        byteorder::WriteLe32(table, FieldOffset(entry, transmit), hz);
    }
}

std::span<std::uint8_t> TestTable() { return CMemory::Instance().Sections().TestFrequencyBlock; }
std::span<std::uint8_t> TuningTable() {
    return CMemory::Instance().Sections().BandFrequencyBlock;
}

int DirectionOf(int transmit) {
    return transmit == CFrequency::kTransmit ? CFrequency::kTransmit : CFrequency::kReceive;
}

}  // namespace

int CFrequency::SetTestFrequency(int entry, int transmit, std::string& text, int stepType) {
    if (!IsEntry(entry, kTestFrequencyCount)) {
        return 0;
    }
    const int direction = DirectionOf(transmit);
    const int inRange = CheckFrequencyRange(text, direction, 0);
    std::uint32_t hz = kUnsetHz;
    const int result = TextToHz(text, hz, stepType) >= 0 ? (inRange == 1 ? 1 : -1) : 0;
    if (result == 0) {
        hz = kUnsetHz;
    }
    const std::span<std::uint8_t> table = TestTable();
    WriteEntry(table, entry, direction, hz);
    if (result != 0 && direction == kReceive && ReadEntry(table, entry, kTransmit) == kUnsetHz) {
        WriteEntry(table, entry, kTransmit, DerivedTestTransmitHz(hz, stepType));
    }
    // An entry without a receive value is empty; a transmit value may be none on its own.
    if (result == 0 && direction == kReceive) {
        WriteEntry(table, entry, kTransmit, kUnsetHz);
    }
    return result;
}

int CFrequency::FormatTestFrequency(int entry, int transmit, std::string& output) const {
    if (IsEntry(entry, kTestFrequencyCount)) {
        FormatHz(output, ReadEntry(TestTable(), entry, DirectionOf(transmit)));
    }
    return 1;
}

int CFrequency::IsTestFrequencySet(int entry, int transmit) const {
    return IsEntry(entry, kTestFrequencyCount) &&
                   ReadEntry(TestTable(), entry, DirectionOf(transmit)) != kUnsetHz
               ? 1
               : 0;
}

int CFrequency::EnsureTestFrequencies() {
    for (int entry = 0; entry < kTestFrequencyCount; ++entry) {
        if (IsTestFrequencySet(entry, kReceive) == 1) {
            return 1;
        }
    }
    CRadioModel::Instance().FillDefaultFrequencies();
    return 0;
}

// ---- The tuning frequency table.

int CFrequency::SetTuningFrequency(int entry, int transmit, std::string& text) {
    if (!IsEntry(entry, kTuningFrequencyCount)) {
        return 0;
    }
    const int direction = DirectionOf(transmit);
    const int inRange = CheckFrequencyRange(text, direction, 0);
    std::uint32_t hz = kUnsetHz;
    const int stepType = CRadioModel::Instance().GetBand();
    const int result = TextToHz(text, hz, stepType) >= 0 ? (inRange == 1 ? 1 : -1) : 0;
    if (result == 0) {
        hz = kUnsetHz;
    }
    const std::span<std::uint8_t> table = TuningTable();
    WriteEntry(table, entry, direction, hz);
    if (result != 0 && direction == kReceive && ReadEntry(table, entry, kTransmit) == kUnsetHz) {
        WriteEntry(table, entry, kTransmit, hz);
    }
    return result;
}

int CFrequency::FormatTuningFrequency(int entry, int transmit, std::string& output) const {
    if (IsEntry(entry, kTuningFrequencyCount)) {
        FormatHz(output, ReadEntry(TuningTable(), entry, DirectionOf(transmit)));
    }
    return 1;
}

int CFrequency::IsTuningFrequencySet(int entry, int transmit) const {
    return IsEntry(entry, kTuningFrequencyCount) &&
                   ReadEntry(TuningTable(), entry, DirectionOf(transmit)) != kUnsetHz
               ? 1
               : 0;
}
// ---- Fixed channel lists.

int CFrequency::FindFixedChannelIndex(std::string_view text, int analog) {
    const std::string_view frequency = text.substr(0, kFrequencyTextLength);
    const std::vector<std::string>& list = ApplicableList(analog);
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index] == frequency) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

std::string CFrequency::GetAnalogChannelFrequencyText(int index) {
    return EntryAt(AnalogList(), index);
}

std::string CFrequency::GetDigitalChannelFrequencyText(int index) {
    return EntryAt(DigitalVhfOrUhfList(), index);
}

std::string CFrequency::GetDigital351ChannelFrequencyText(int index) {
    return EntryAt(FixedListTexts<kDigital351List>(), index);
}

void CFrequency::AppendFixedChannelLabel(std::string& text, int analog) {
    // A frequency off the plan is no channel's, even where its first nine characters match one.
    const int index = HasOnlyFillerZeros(text) ? FindFixedChannelIndex(text, analog) : -1;
    if (index < 0) {
        return;
    }
    char kind = analog != 0 ? 'A' : 'D';
    int number = index + 1;
    if (analog == 0 && UsesDigital351List() && index >= kDigital351MainRunCount) {
        kind = 'S';
        number = index - kDigital351MainRunCount + 1;
    }
    std::array<char, 16> label{};
    std::snprintf(label.data(), label.size(), " (%c%02d)", kind, number);
    text.resize(kFrequencyTextLength);  // the filler zeros go; the label takes their place
    text += label.data();
}
