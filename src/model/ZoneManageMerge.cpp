// The zone manager's part of a zone merge: a zone copied in from another data set is made
// consistent with the data it now lives in.

#include <string>

#include "core/Frequency.h"
#include "core/NetFrequency.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"

using byteorder::ReadLe32;

namespace {

// Marks an unset byte in a data zone reference; a pair counts as set only when neither of its
// bytes holds this value.
constexpr std::uint8_t kNoneByte = 0xFF;
constexpr std::size_t kRepeaterRxFrequency = 4;
constexpr std::size_t kRepeaterTxFrequency = 8;

// Writes both bytes so that no half of a reference remains. The caller must pass a header that
// reaches pair + 1, since span indexing is not required to check bounds.
void ClearPair(std::span<std::uint8_t> header, std::size_t pair) {
    header[pair] = kNoneByte;
    header[pair + 1] = kNoneByte;
}

// The stored frequency read back as megahertz text and converted again; an unset one passes.
bool ConvertsBack(std::uint32_t hz, int direction, int check) {
    if (hz == CFrequency::kUnsetHz) {
        return true;
    }
    const CNetFrequency& frequency = CNetFrequency::Instance();
    std::string text;
    CFrequency::FormatHz(text, hz);
    // The range test runs only when check is exactly 1; any other value leaves just the conversion
    // to decide.
    if (check == 1 && frequency.CheckFrequencyRange(text, direction, 0) == 0) {
        return false;
    }
    std::uint32_t converted = CFrequency::kUnsetHz;
    // Only the sign of the result matters here; the converted value is dropped.
    return frequency.TextToHz(text, converted, CRadioModel::Instance().GetBand()) >= 0;
}

}  // namespace

// False means either that there was no usable zone or that a reference was cleared, so callers
// cannot tell the two apart.
bool CZoneManage::FixDataZoneReference(int zone) {
    const int kind = GetZoneKind(zone);
    const std::span<std::uint8_t> header = ZoneHeader(zone);
    if (header.empty() || kind == kKindNone) {
        return false;
    }
    const std::size_t pair = kind == kKindTrunk ? kTrunkDataZone : kConvDataZone;
    bool kept = true;
    if (IsDataZoneChannelValid(zone)) {
        if (header[pair] != kNoneByte && header[pair + 1] != kNoneByte) {
            // Stored numbers count from one and the marking call takes them from zero: a stored 3
            // and 5 are passed as 2 and 4.
            MarkDataChannel(header[pair] - 1, header[pair + 1] - 1);
        }
    } else {
        ClearPair(header, pair);
        kept = false;
    }
    // Conventional zones hold a second pair, tested independently, so one call can clear both.
    if (kind == kKindConv && !IsNxdnDataZoneChannelValid(zone)) {
        ClearPair(header, kConvNxdnDataZone);
        kept = false;
    }
    return kept;
}

// Stores nothing: it only reports whether the frequencies convert. A zone of any other kind yields
// true.
bool CZoneManage::ReencodeZoneFrequencies(int zone, int check) const {
    const int kind = GetZoneKind(zone);
    bool converts = true;
    if (kind == kKindConv) {
        for (int channel = 0; channel < kMaxConvChannels; ++channel) {
            const std::size_t offset = FindChannel(zone, channel);
            // An empty slot is skipped rather than ending the scan, so channels after a gap are
            // still tested.
            if (offset == kNoOffset) {
                continue;
            }
            const std::span<const std::uint8_t> record = RecordAt(offset, kConvRecordSize);
            // Unlike &&, &= still evaluates the call after an earlier failure, and one false
            // result persists to the end.
            converts &=
                ConvertsBack(ReadLe32(record, kChannelRxFrequency), CFrequency::kReceive, check);
            converts &=
                ConvertsBack(ReadLe32(record, kChannelTxFrequency), CFrequency::kTransmit, check);
        }
    } else if (kind == kKindTrunk) {
        for (int repeater = 0; repeater < kMaxRepeaters; ++repeater) {
            const std::size_t offset = FindRepeater(zone, repeater);
            if (offset == kNoOffset) {
                continue;
            }
            const std::span<const std::uint8_t> record = RecordAt(offset, kRepeaterRecordSize);
            converts &=
                ConvertsBack(ReadLe32(record, kRepeaterRxFrequency), CFrequency::kReceive, check);
            converts &=
                ConvertsBack(ReadLe32(record, kRepeaterTxFrequency), CFrequency::kTransmit, check);
        }
    }
    return converts;
}
