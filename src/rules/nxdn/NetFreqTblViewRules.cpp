/*
 * Reads and writes the entries of the frequency table, each a receive and a transmit frequency
 * plus a flags byte. Entry is the way to an entry's bytes: it answers an empty span for a bad
 * index or an absent table, which the other methods turn into 0, false or the unset frequency.
 * Typed and imported texts meet in SetEntryText, which hands frequencies to StoreFrequencyText and
 * spacings to SetEntryChoice. The linked transmit methods derive the transmit frequency from the
 * receive one.
 */
#include "rules/nxdn/NetFreqTblViewRules.h"

#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"

namespace {

constexpr double kLinkedTxOffsetMhz = 5.0;
constexpr double kLinkedTxOffset45Mhz = -45.0;
// Fixed words for the spacing in exported text, so it can be imported again under another display
// language.
constexpr std::string_view kNarrowKeyword = "NA";
constexpr std::string_view kVeryNarrowKeyword = "VN";

using Rules = CNetFreqTblViewRules;

// Any column but transmit yields the receive field. SetFrequencyHz checks the column first;
// StoredFrequency does not, and gives the receive frequency for the spacing column.
std::size_t FieldOf(int column) {
    return column == Rules::kTransmitColumn ? Rules::kTransmitFrequencyField
                                            : Rules::kReceiveFrequencyField;
}

int DirectionOf(int column) {
    return column == Rules::kTransmitColumn ? CFrequency::kTransmit : CFrequency::kReceive;
}

bool IsFrequencyColumn(int column) {
    return column == Rules::kReceiveColumn || column == Rules::kTransmitColumn;
}

std::string SpacingText(int value) {
    switch (value) {
        case Rules::kNarrowValue:
            return CLanguage::Instance().GetText(Rules::kNarrowText);
        case Rules::kVeryNarrowValue:
            return CLanguage::Instance().GetText(Rules::kVeryNarrowText);
        default:
            return {};
    }
}

}  // namespace

bool CNetFreqTblViewRules::HasTable() {
    // The whole table must be present, so the subspan of any index that Entry lets through stays
    // inside the block.
    return CMemory::Instance().Sections().FrequencyTableBlock.size() >= kEntryCount * kEntrySize;
}

std::span<std::uint8_t> CNetFreqTblViewRules::Entry(int n) {
    if (n < 0 || n >= kEntryCount || !HasTable()) {
        return {};
    }
    return CMemory::Instance().Sections().FrequencyTableBlock.subspan(
        static_cast<std::size_t>(n) * kEntrySize, kEntrySize);
}

bool CNetFreqTblViewRules::IsNumberInUse(int index, int flag) {
    if (flag == kLinkedTransmitQuery) {
        return false;
    }
    // Only the receive frequency counts: an entry with nothing but a transmit frequency is not in
    // use.
    const std::span<const std::uint8_t> entry = Entry(index);
    return !entry.empty() &&
           byteorder::ReadLe32(entry, kReceiveFrequencyField) != kUnsetFrequency;
}

std::uint32_t CNetFreqTblViewRules::StoredFrequency(int n, int column) {
    const std::span<const std::uint8_t> entry = Entry(n);
    return entry.empty() ? kUnsetFrequency : byteorder::ReadLe32(entry, FieldOf(column));
}

std::uint8_t CNetFreqTblViewRules::GetFlags(int n) {
    const std::span<const std::uint8_t> entry = Entry(n);
    return entry.empty() ? 0 : entry[kFlagsByte];
}

int CNetFreqTblViewRules::SetFlagBit(int n, int bit, int value) {
    const std::span<std::uint8_t> entry = Entry(n);
    if (entry.empty()) {
        return 0;
    }
    // bit is a position from 0 to 7; bit 3 gives mask 0x08, and the other bits of the byte are
    // kept.
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    entry[kFlagsByte] = static_cast<std::uint8_t>(value != 0 ? entry[kFlagsByte] | mask
                                                             : entry[kFlagsByte] & ~mask);
    return 1;
}

// ---- Texts.

int CNetFreqTblViewRules::GetEntryText(int n, int column, std::string* out) {
    // An absent entry or an unknown column ends as empty text and 0. The value is worked out even
    // when out is null, so a caller can ask for the number alone.
    std::string text;
    int value = 0;
    if (!Entry(n).empty()) {
        if (IsFrequencyColumn(column)) {
            const std::uint32_t hz = StoredFrequency(n, column);
            CFrequency::FormatHz(text, hz);
            value = static_cast<int>(hz);
        } else if (column == kSpacingColumn) {
            value = GetFlags(n) & kSpacingMask;
            text = SpacingText(value);
        }
    }
    if (out != nullptr) {
        *out = text;
    }
    return value;
}

int CNetFreqTblViewRules::GetExportText(int n, int column, std::string* out) {
    const int value = GetEntryText(n, column, out);
    if (column == kSpacingColumn && out != nullptr) {
        ConvertSpacingKeyword(column, out, 0);
    }
    return value;
}

int CNetFreqTblViewRules::ConvertSpacingKeyword(int column, std::string* text,
                                                int toLanguageText) {
    if (column != kSpacingColumn || text == nullptr) {
        return 0;
    }
    const CLanguage& language = CLanguage::Instance();
    // The order must be that of kSpacingTexts, as one index picks from both. The match is exact,
    // so a lower-case na is not taken for NA: the answer is 0 and the text stays unchanged.
    const std::array<std::string_view, 2> keywords{kNarrowKeyword, kVeryNarrowKeyword};
    for (std::size_t choice = 0; choice < keywords.size(); ++choice) {
        const std::string display = language.GetText(kSpacingTexts[choice]);
        const std::string_view from = toLanguageText != 0 ? keywords[choice]
                                                          : std::string_view(display);
        if (*text == from) {
            *text = toLanguageText != 0 ? display : std::string(keywords[choice]);
            return 1;
        }
    }
    return 0;
}

int CNetFreqTblViewRules::SetImportText(const std::string& text, int n, int column) {
    std::string converted = text;
    // Import refuses an unknown spacing word here, because SetEntryText would store it as narrow.
    if (column == kSpacingColumn && ConvertSpacingKeyword(column, &converted, 1) == 0) {
        return 0;
    }
    if (!IsFrequencyColumn(column) && column != kSpacingColumn) {
        return 0;
    }
    return SetEntryText(&converted, n, column, nullptr);
}

int CNetFreqTblViewRules::StoreFrequencyText(std::string& text, int n, int column,
                                             QWidget* warnOwner) {
    const std::span<std::uint8_t> entry = Entry(n);
    if (entry.empty() || text.size() > kMaxFrequencyText) {
        return 0;
    }
    const CNetFrequency& frequency = CNetFrequency::Instance();
    const int direction = DirectionOf(column);
    // A failed check warns but does not end the call, and with no owner, as on import, it stays
    // silent.
    if (frequency.CheckFrequencyRange(text, direction, 0) == 0 && warnOwner != nullptr) {
        CFrequency::ShowOutOfRangeWarning(warnOwner, direction);
    }
    std::uint32_t hz = kUnsetFrequency;
    // Text that cannot be converted is stored as unset; in the receive column this takes the entry
    // out of use.
    if (frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) < 0) {
        hz = kUnsetFrequency;
    }
    return SetFrequencyHz(n, column, hz);
}

int CNetFreqTblViewRules::SetEntryText(std::string* text, int n, int column, QWidget* warnOwner) {
    if (text == nullptr || n < 0 || n > kLastEntry) {
        return 0;
    }
    if (IsFrequencyColumn(column)) {
        return StoreFrequencyText(*text, n, column, warnOwner);
    }
    if (column != kSpacingColumn) {
        return 0;
    }
    const int index = CCommon::FindLanguageTextIndex(*text, kSpacingTexts);
    const int value = index < 0 ? kNarrowValue : kSpacingValues[static_cast<std::size_t>(index)];
    return SetEntryChoice(value, n, column);
}

int CNetFreqTblViewRules::SetFrequencyHz(int n, int column, std::uint32_t hz) {
    const std::span<std::uint8_t> entry = Entry(n);
    if (entry.empty() || !IsFrequencyColumn(column)) {
        return 0;
    }
    byteorder::WriteLe32(entry, FieldOf(column), hz);
    return 1;
}

int CNetFreqTblViewRules::SetEntryChoice(int value, int n, int column) {
    // Frequencies are not set by choice, so the call answers 1 without storing anything.
    if (IsFrequencyColumn(column)) {
        return 1;
    }
    if (column != kSpacingColumn) {
        return 0;
    }
    const std::span<std::uint8_t> entry = Entry(n);
    if (entry.empty()) {
        return 0;
    }
    // Spacing shares the byte with other flags, so only the bits under kSpacingMask are replaced,
    // and surplus bits of value are dropped.
    entry[kFlagsByte] = static_cast<std::uint8_t>((entry[kFlagsByte] & ~kSpacingMask) |
                                                  (value & kSpacingMask));
    return 1;
}

// ---- The linked transmit frequency.

std::uint32_t CNetFreqTblViewRules::LinkedTxOf(std::uint32_t receiveHz) {
    if (receiveHz == kUnsetFrequency) {
        return kUnsetFrequency;
    }
    const double offset = CRadioModel::Instance().HasRepeaterTxOffset45() ? kLinkedTxOffset45Mhz
                                                                          : kLinkedTxOffsetMhz;
    std::string text;
    CFrequency::FormatOffsetFrequency(receiveHz, offset, text);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    frequency.CheckFrequencyRange(text, CFrequency::kTransmit, 0);
    std::uint32_t hz = kUnsetFrequency;
    // The shifted frequency goes through the same text conversion and band as typed input; if that
    // fails, there is no linked frequency.
    if (frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) < 0) {
        return kUnsetFrequency;
    }
    return hz;
}

std::uint32_t CNetFreqTblViewRules::ComputeLinkedTx(int n) {
    return LinkedTxOf(StoredFrequency(n, kReceiveColumn));
}

int CNetFreqTblViewRules::ApplyLinkedTx(int n) {
    const std::uint32_t hz = ComputeLinkedTx(n);
    // When no linked frequency can be worked out, the transmit field keeps its value and is not
    // cleared.
    return hz == kUnsetFrequency ? 0 : SetFrequencyHz(n, kTransmitColumn, hz);
}

void CNetFreqTblViewRules::CleanFrequencyReferences() {
    CLuZoneManage& zones = CLuZoneManage::Instance();
    // The views are refreshed only when the zone manager answers true. No setter above calls this
    // method, so emptying a receive frequency does not touch the zones until a caller runs it.
    if (zones.ClearFrequencyRefsAll()) {
        zones.RefreshZoneEditViews();
    }
}
