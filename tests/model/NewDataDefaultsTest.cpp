/*
 * Builds the expected image of a new data set by hand and compares it with what
 * CMemory::InitDefaults writes. The fixture clears the live image, copies it into an ExpectedImage
 * and lets one helper per area write its bytes over that copy, so a byte no helper touches must
 * stay as the clearing left it. Each test then runs InitDefaults on the live memory and looks at
 * the result. The display texts are left out of the byte comparison and checked slot by slot
 * against the rule tables. Further tests cover the ID list views, a renewed data set and the
 * sample bitmap's folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/DataFile.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"
#include "rules/features/DispCustomViewRules.h"
#include "support/TestObjects.h"

// The image of a new data set, compared area by area with the bytes a new radio starts with,
// its default frequencies and preset channels among them.

namespace {

using Bytes = std::vector<std::uint8_t>;

// These offsets into the main image are written out as numbers, not taken from CMemory's section
// views. A shifted section in the model therefore gives differences here and does not move the
// expectation along with it.
constexpr std::size_t kFeature = 0x200;
constexpr std::size_t kAlertTone = 0x300;
constexpr std::size_t kKey = 0x500;
constexpr std::size_t kKeyMenu = 0x600;
constexpr std::size_t kScan = 0x700;
constexpr std::size_t kEmergency = 0x740;
constexpr std::size_t kSignalling = 0x7F0;
constexpr std::size_t kEmergencyId = 0x8F0;
constexpr std::size_t kEmbeddedMessage = 0x2DB0;
constexpr std::size_t kDisplayCustom = 0xDB0;
constexpr std::size_t kDisplayCustomSize = 0x2000;
constexpr std::size_t kIdListDirectory = 0x3BF0;
constexpr std::size_t kUnitList = 0x7D00;
constexpr std::size_t kGroupList = 0x8980;
constexpr std::size_t kStatusList = 0xA8C0;
// The list has 50 entries of 32 bytes: 0xA8C0 + 1600 = 0xAF00.
constexpr std::size_t kStatusListEnd = kStatusList + 50 * 32;
constexpr std::size_t kTestFrequencyBlock = 0xCB0;
constexpr std::size_t kBandFrequencyBlock = 0xD70;
constexpr std::size_t kZoneOffsetTable = 0x3D00;
constexpr std::size_t kZoneHeap = 0x3E00;
constexpr std::size_t kScanAddMap = 0x500;  // of the CommonArea, as the three below
constexpr std::size_t kZoneAddMap = 0x540;
constexpr std::size_t kZoneScanListMatrix = 0x600;
constexpr std::size_t kScramblerCodeTable = 0x1000;

// Holds the three areas that the byte comparison covers. The writing helpers do no bounds checks
// of their own, so offset and length must stay inside the area that is passed in.
struct ExpectedImage {
    CMemory::MainImage main{};
    CMemory::CommonArea common{};
    CMemory::ChannelSideArea channelSide{};

    void Put(std::span<std::uint8_t> area, std::size_t offset,
             std::initializer_list<std::uint8_t> bytes) {
        std::ranges::copy(bytes, area.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    // A view made from a plain literal ends at the first zero byte. Bytes with zeros among them
    // therefore use the list overload or a view with an explicit length.
    void Put(std::span<std::uint8_t> area, std::size_t offset, std::string_view bytes) {
        std::ranges::copy(bytes, area.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    void Fill(std::span<std::uint8_t> area, std::size_t offset, std::size_t count,
              std::uint8_t value) {
        std::fill_n(area.begin() + static_cast<std::ptrdiff_t>(offset), count, value);
    }
};

// Clears the live image as a side effect, then copies it. It has to run before InitDefaults,
// otherwise the expectation would already contain the values under test.
ExpectedImage ClearedImage() {
    CMemory& memory = CMemory::Instance();
    CDataFile::Instance().ClearImage();
    ExpectedImage expected;
    expected.main = memory.Edit().main;
    expected.common = memory.Edit().common;
    expected.channelSide = memory.Edit().channelSide;
    return expected;
}

// Eight bytes a pair, receive first and transmit 4 bytes later, both little-endian.
void PutFrequencyPair(ExpectedImage& e, std::size_t offset, std::uint32_t receiveHz,
                      std::uint32_t transmitHz) {
    byteorder::WriteLe32(e.main, offset, receiveHz);
    byteorder::WriteLe32(e.main, offset + 4, transmitHz);
}

// The test and tuning frequencies of the 351 MHz band, as {receive, transmit} pairs in hertz.
void PutDefaultFrequencies(ExpectedImage& e) {
    constexpr std::uint32_t kTestFrequencies[][2] = {
        {351287500, 351312500}, {351168750, 351200000}, {351356250, 351381250},
        {351225000, 351225000}, {351250000, 351250000}, {351300000, 351300000},
    };
    // Just the first six rows are filled; the rest of the block keeps its cleared bytes.
    for (std::size_t row = 0; row < std::size(kTestFrequencies); ++row) {
        PutFrequencyPair(e, kTestFrequencyBlock + 8 * row, kTestFrequencies[row][0],
                         kTestFrequencies[row][1]);
    }
    for (std::size_t row = 0; row < 5; ++row) {
        PutFrequencyPair(e, kBandFrequencyBlock + 8 * row, 351287500, 351312500);
    }
}

// The full-width form of a channel label: "CH" and "CHS" labels and the call channel "呼出15".
Bytes FullWidthLabel(std::string_view prefix, int number, bool padToTwoDigits) {
    Bytes label;
    // In Shift-JIS the full-width A is 0x82 0x60 and the digit 0 is 0x82 0x4F, so a letter or
    // digit is found by adding its distance. C becomes 0x82 0x62 and 1 becomes 0x82 0x50. This
    // works for capital letters only.
    for (const char letter : prefix) {
        label.insert(label.end(), {0x82, static_cast<std::uint8_t>(0x60 + (letter - 'A'))});
    }
    // The blank keeps labels below 10 as long as the others: CH, blank, 3 takes 8 bytes, the same
    // as CH30.
    if (padToTwoDigits && number < 10) {
        label.insert(label.end(), {0x81, 0x40});  // full-width space
    }
    for (const char digit : std::to_string(number)) {
        label.insert(label.end(), {0x82, static_cast<std::uint8_t>(0x4F + (digit - '0'))});
    }
    return label;
}

// Zone 1 of a new data set: a conventional zone with the 35 NXDN channels of the 351 MHz plan,
// 351.20000 MHz up in 6.25 kHz steps for channels 1-30, then the receive-only channels 31-35 from
// 351.16875 MHz.
void PutPresetChannels(ExpectedImage& e) {
    constexpr int kChannels = 35;
    constexpr int kFirstReceiveOnly = 30;
    constexpr int kCallChannel = 14;
    // The first entry of the offset table points directly behind the table, since 0x3D00 + 256 =
    // 0x3E00. The zone consists of a 64-byte header and then one 64-byte record per channel, so
    // channel 1 starts at 0x3E40 and channel 35 ends at 0x4700.
    byteorder::WriteLe16(e.main, kZoneOffsetTable, kZoneHeap);

    const std::span<std::uint8_t> header = std::span(e.main).subspan(kZoneHeap, 64);
    e.Put(header, 0, {0x01, 0x31, 0x01, 0x00, kChannels, 0xFF});  // no subtype, no signalling
    // Zeros go in before the name, because the name fills just 6 of the 14 bytes and the rest must
    // read 0x00, not the cleared value.
    e.Fill(header, 6, 14, 0x00);
    e.Put(header, 6, {0x81, 0x40, 0x81, 0x40, 0x82, 0x50});  // "  1" in full-width characters
    e.Put(header, 24, {60, 0x00});                           // time-out timer
    e.Put(header, 44, {0xE0});

    for (int channel = 0; channel < kChannels; ++channel) {
        const std::span<std::uint8_t> record =
            std::span(e.main).subspan(kZoneHeap + 64 + 64 * static_cast<std::size_t>(channel), 64);
        const auto number = static_cast<std::uint8_t>(channel + 1);
        const bool receiveOnly = channel >= kFirstReceiveOnly;
        // Channel 30 gets 351200000 + 29 × 6250 = 351381250 Hz. Channel 31 starts again at
        // 351168750 Hz, and channel 35 at 351193750 Hz lies one step below channel 1.
        const auto hz = static_cast<std::uint32_t>(
            receiveOnly ? 351168750 + 6250 * (channel - kFirstReceiveOnly)
                        : 351200000 + 6250 * channel);
        record[0] = number;
        byteorder::WriteLe32(record, 4, hz);
        // A receive-only channel has no transmit frequency, and all ones stand for that. Other
        // channels transmit on the frequency they receive.
        byteorder::WriteLe32(record, 8, receiveOnly ? 0xFFFFFFFF : hz);
        // The labels are 8 bytes long, so the zeros written first leave a tail of 6 in the 14-byte
        // field.
        e.Fill(record, 20, 14, 0x00);
        const Bytes label =
            channel == kCallChannel ? Bytes{0x8C, 0xC4, 0x8F, 0x6F, 0x82, 0x50, 0x82, 0x54}
            : receiveOnly           ? FullWidthLabel("CHS", channel - kFirstReceiveOnly + 1, false)
                                    : FullWidthLabel("CH", channel + 1, true);
        std::ranges::copy(label, record.begin() + 20);
        record[40] = '0';     // NXDN busy channel lockout
        record[46] = number;  // its entry in the fixed channel list
        // NXDN type, transmit mode and spacing copy clear; wide/narrow 1, mute hold clear.
        e.Put(record, 60, {0xF8, 0xFC, 0xFD, 0x01});
    }

    // Side tables: scan add on for the 35 channels, scrambler code 1 each, zone 1 added and in
    // its own scan list.
    e.Put(e.common, kScanAddMap, {0x00, 0x00, 0x00, 0x00, 0xF8});
    // A clear bit means on in these maps. 0xFE clears bit 0 for zone 1, just as four zero bytes
    // and 0xF8 above clear 4 × 8 + 3 = 35 bits for the channels.
    e.Put(e.common, kZoneAddMap, {0xFE});
    e.Put(e.common, kZoneScanListMatrix, {0xFE});
    e.Fill(e.common, kScramblerCodeTable, kChannels, 0x01);
}

void PutStampAndModel(ExpectedImage& e) {
    // The literal covers 0x1C0 to 0x1CB with two 0xFF bytes inside. The byte at 0x1CC is written
    // by neither line and keeps its cleared value.
    e.Put(e.main, 0x1C0, "ZTR5K\xFF\xFFV1.30");
    e.Put(e.main, 0x1CD, "101");
    e.Put(e.main, 0x1E0,
          {'P', 'H', 'V', 'N', 'R', '7', '1', '6', 0xFF, 0xFF, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF});
}

void PutFeatureBlock(ExpectedImage& e) {
    // Offsets from here on count from the start of the block, so 0x6C means 0x26C in the main
    // image. Gaps between the writes are part of the expectation: those bytes must stay cleared.
    const std::span<std::uint8_t> f = std::span(e.main).subspan(kFeature, 0x100);
    e.Put(f, 0x01, {0x31});
    e.Put(f, 0x18, {0x30});
    e.Put(f, 0x1B, {0xE3});
    e.Put(f, 0x1D, {0xE3});
    e.Fill(f, 0x20, 14, 0x00);
    e.Put(f, 0x30, {0x00, 0x1F, 0x0A, 0x1F, 0x00});
    e.Put(f, 0x3B, {0x30, 0x01});
    e.Put(f, 0x3E, {0x31});
    e.Put(f, 0x41, {0x30});
    e.Put(f, 0x54, {0x01, 0x00});
    e.Put(f, 0x58, {0x0A, 0x00});
    e.Put(f, 0x5B, {0x32, 0x31, 0x28, 0x1B, 0x04});
    e.Put(f, 0x63, {0x30});
    e.Put(f, 0x68, {0x30});
    // The sample picture beside the program loads, so the start-up picture bit of +0x6F is clear.
    e.Put(f, 0x6C,
          {0x88, 0xF0, 0xB7, 0xEE, 0xF4, 0x01, 0x03, 0x00, 0x88, 0x13, 0x00, 0x00, 0x00, 0x00, 0x22,
           0x01, 0x20, 0x03});
    e.Put(f, 0x81, {0xB4, 0x96, 0xB0});
    e.Put(f, 0x8C, {0xF7, 0xFD, 0x7F});
    e.Put(f, 0x92, {0x30, 0x1E, 0x01});
    e.Put(f, 0x9A, {0x30, 0x0F});
    e.Put(f, 0xA2, {0x31, 0x0F, 0x03});
    e.Put(f, 0xA6, {0x88, 0x13, 0x3C, 0x00, 0x30, 0x0A});
    e.Fill(f, 0xB0, 4, 0x30);
    e.Put(f, 0xB5, {0xF3, 0x2C, 0x01, 0x0A, 0x00, 0x3C, 0x00, 0xFA, 0xF8});
    e.Put(f, 0xC4, {0x00, 0x00, 0x31, 0x01});
    e.Put(f, 0xCC, {0xFE});
    e.Put(f, 0xF0, {0x14});
    e.Put(f, 0xF2, {0x58, 0x02, 0x20, 0x03});
}

void PutAlertTones(ExpectedImage& e) {
    // The records differ in length and list just their leading bytes. Each may be at most 36 bytes
    // long, because the byte after that belongs to the closing value.
    const std::vector<Bytes> records = {
        {0x00, 0x01, 0x00, 0x00, 0xD2, 0x0A, 0x00, 0x0A, 0xD2, 0x0A, 0x00, 0x0A, 0xD2, 0x0A},
        {0x00, 0x01, 0x00, 0x00, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00,
         0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03},
        {0x00, 0x01, 0x00, 0x00, 0xA3, 0x03, 0x5E, 0x03, 0xA3, 0x03,
         0x5E, 0x03, 0xA3, 0x03, 0x5E, 0x03, 0xA3, 0x03, 0x5E, 0x03},
        {0x00, 0x01, 0x00, 0x00, 0x40, 0x05, 0x5E, 0x05, 0x86, 0x05, 0xA3, 0x05, 0xC0, 0x05},
        {0x00, 0x00, 0x0A, 0x00, 0x86, 0x05, 0x46, 0x05},
        {0x00, 0x00, 0x05, 0x00, 0x94, 0x14, 0x4D, 0x14, 0x94, 0x14, 0x4D, 0x14, 0x94, 0x14, 0x4D,
         0x14},
        {0x00, 0x00, 0x05, 0x00, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00,
         0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03, 0x00, 0x03, 0x4D, 0x03},
        {0x00, 0x00, 0x02, 0x00, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94,
         0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05,
         0x94, 0x05, 0x75, 0x05, 0x94, 0x05, 0x75, 0x05, 0x94, 0x05},
    };
    for (std::size_t record = 0; record < records.size(); ++record) {
        // Records are 37 bytes apart: 36 bytes padded with zeros, then 0x1F. Record 1 starts at
        // 0x300 + 37 = 0x325, and the eight records use 296 of the block's 512 bytes.
        const std::size_t start = kAlertTone + record * 37;
        e.Fill(e.main, start, 36, 0x00);
        std::ranges::copy(records[record], e.main.begin() + static_cast<std::ptrdiff_t>(start));
        e.main[start + 36] = 0x1F;
    }
}

void PutKeysAndMenus(ExpectedImage& e) {
    const std::span<std::uint8_t> k = std::span(e.main).subspan(kKey, 0x100);
    e.Put(k, 0x0C, {0x76, 0xFE});
    // Gives the 29 entries of 8 bytes from 0x10 to 0xF0 the same 16-bit value, 1000, at their
    // fifth byte.
    for (std::size_t entry = 0x10; entry < 0xF8; entry += 8) {
        e.Put(k, entry + 4, {0xE8, 0x03});
    }
    // Has to follow the loop, because it replaces the value of the entry at 0x60 with 2000.
    e.Put(k, 0x64, {0xD0, 0x07});
    e.Put(k, 0x12, {0x94, 0x13});
    e.Put(k, 0x1A, {0x43, 0x10});
    e.Put(k, 0x22, {0x33, 0x37});
    e.Put(k, 0x28, {0x1A});
    e.Put(k, 0x42, {0x35, 0x44});
    e.Put(k, 0x48, {0x9C});
    e.Put(k, 0xE8, {0x9A});

    const std::span<std::uint8_t> menu = std::span(e.main).subspan(kKeyMenu, 0x100);
    // Each of the eight groups of 16 gets 15 zero bytes, and its last byte keeps the cleared
    // value. The bytes of the first group are written over the zeros afterwards, so the order
    // matters.
    for (std::size_t category = 0; category < 8; ++category) {
        e.Fill(menu, category * 16, 15, 0x00);
    }
    e.Put(menu, 0x00, {0x03, 0x8B, 0x40, 0x94, 0x5C, 0x90, 0xDD, 0x92, 0xE8});
    e.Put(menu, 0x80, {0x99, 0x45, 0x96});
}

void PutOtherBlocks(ExpectedImage& e) {
    const std::span<std::uint8_t> scan = std::span(e.main).subspan(kScan, 0x40);
    e.Put(scan, 0x02, {0x30});
    e.Put(scan, 0x04, {0x03, 0x00, 0x03, 0x00, 0xD0, 0x07, 0xB8, 0x0B, 0x30, 0x30});
    e.Put(scan, 0x10, {0x2C, 0x01, 0xD0, 0x07, 0xD0, 0x07});
    e.Put(scan, 0x1C, {0xFD, 0xE9});
    e.Put(scan, 0x20, {0x2C, 0x01, 0x02, 0x00, 0x02, 0x00});

    const std::span<std::uint8_t> em = std::span(e.main).subspan(kEmergency, 0x40);
    e.Put(em, 0x02, {0x0A, 0x30, 0x05, 0x00, 0x14, 0x00, 0x00, 0x00, 0x28, 0x00, 0xD0, 0x07});
    // "HELP" in full-width characters, zero-padded to 14 bytes.
    e.Put(em, 0x10, {0x82, 0x67, 0x82, 0x64, 0x82, 0x6B, 0x82, 0x6F, 0, 0, 0, 0, 0, 0});
    e.Put(em, 0x21, {0x30});
    e.Put(em, 0x30, {0x30, 0x30, 0x00, 0x00});
    e.Put(em, 0x35, {0x0A, 0x05, 0x0A, 0x30, 0x0A});
    e.Put(em, 0x3C, {0xF7});

    const std::span<std::uint8_t> sig = std::span(e.main).subspan(kSignalling, 0x100);
    e.Put(sig, 0x02, {0x01, 0x00});
    e.Put(sig, 0x0A, {0x0A, 0x00, 0x30, 0x31});
    e.Put(sig, 0x10, {0x03});
    e.Put(sig, 0x12, {0x04, 0x08, 0x03, 0x04, 0x08, 0x05, 0x06, 0x08});
    e.Fill(sig, 0x20, 14, 0x00);
    e.Put(sig, 0x30, {0x1E, 0x00});
    e.Put(sig, 0x3C, {0xF5, 0xF8, 0xF7});
    e.Put(sig, 0x40, {0x02, 0x02, 0x10, 0x27, 0xD0, 0x07, 0xF4, 0x01, 0x00, 0x00, 0x90, 0x01});
    e.Put(sig, 0x56, {0x05, 0x00, 0x00, 0x00, 0x30});
    e.Put(sig, 0x5C, {0xFE});
    e.Put(sig, 0x60, {0x30});
    e.Put(sig, 0x64, {0x00, 0x00, 0x01, 0xCF});
    e.Put(sig, 0x6A, {0x01, 0x00});
    e.Put(sig, 0x7C, {0xF7});
    e.Put(sig, 0x92, {0xCF});
    e.Put(sig, 0x95, {0x30});

    e.Put(e.main, kEmergencyId + 0x04, {0x3C, 0x78, 0x0A, 0x0A, 0x05});
    e.Fill(e.main, kEmbeddedMessage, 64, 0x00);
    // Each list is described by a 32-bit offset, a 16-bit count and two untouched bytes before the
    // next. Read little-endian, this gives 100 units at 0x7D00, 250 groups at 0x8980 and 50
    // statuses at 0xA8C0. With 32 bytes an entry the lists follow one another without gaps: 0x7D00
    // + 3200 = 0x8980 and 0x8980 + 8000 = 0xA8C0.
    e.Put(e.main, kIdListDirectory + 0x18,
          {0x00, 0x7D, 0x00, 0x00, 0x64, 0x00, 0xFF, 0xFF, 0x80, 0x89, 0x00,
           0x00, 0xFA, 0x00, 0xFF, 0xFF, 0xC0, 0xA8, 0x00, 0x00, 0x32, 0x00});

    e.Put(e.common, 0x400, {0x05});
    e.Put(e.common, 0x404, {0x05});
    e.Put(e.common, 0x40A, {0xB4, 0x00, 0xB4, 0x00, 0x00, 0x00});
    e.Put(e.common, 0x410, {0x01, 0x0F});
    // The end is inclusive, so six bytes are written, at 0x420, 0x424 and so on up to 0x434.
    for (std::size_t offset = 0x420; offset <= 0x434; offset += 4) {
        e.Put(e.common, offset, {0x33});
    }
    e.Put(e.common, 0x449, {0xCF});
    e.Fill(e.common, 0x1200, 64, 0x00);
}

void PutIdLists(ExpectedImage& e) {
    // Group rows 0-9: "GR0001".."GR0010" in full-width characters, zero-padded to 16 bytes,
    // then the ID.
    for (std::size_t row = 0; row < 10; ++row) {
        const std::size_t start = kGroupList + row * 32;
        // Adding 10000 and dropping the first character keeps the leading zeros: row 0 gives 10001
        // and so 0001, row 9 gives 10010 and so 0010.
        const std::string digits = std::to_string(10000 + row + 1).substr(1);
        e.Fill(e.main, start, 16, 0x00);
        e.Put(e.main, start, {0x82, 0x66, 0x82, 0x71});  // Ｇ Ｒ
        for (std::size_t index = 0; index < digits.size(); ++index) {
            e.Put(e.main, start + 4 + 2 * index,
                  {0x82, static_cast<std::uint8_t>(0x4F + (digits[index] - '0'))});
        }
        // The ID is little-endian at byte 18. Bytes 16 and 17 and those from 20 on are not
        // written, so they must stay cleared.
        e.Put(e.main, start + 18, {static_cast<std::uint8_t>(row + 1), 0x00});
    }
    // Row 10: "ALL" in full-width characters with ID 0.
    e.Put(e.main, kGroupList + 10 * 32,
          {0x82, 0x60, 0x82, 0x6B, 0x82, 0x6B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.Put(e.main, kGroupList + 10 * 32 + 18, {0x00, 0x00});

    // The first list is the readable form of the second. In the second, some literals are split
    // because a hex escape takes in every hex digit after it: without the split, the byte 0x98
    // followed by the letter A would be read as one oversized escape.
    const std::string_view statuses[] = {
        "緊急",     "出発",   "到着",   "待機",   "集合",   "要連絡", "休憩",
        "問題発生", "解決",   "警備中", "警戒中", "作業中", "巡回中", "走行中",
        "停止中",   "接客中", "帰社",   "移動中", "確認中", "対応済",
    };
    // The texts in Shift-JIS, as the radio shows them.
    const std::string_view statusesSjis[] = {
        "\x8B\xD9\x8B}",
        "\x8Fo\x94\xAD",
        "\x93\x9E\x92\x85",
        "\x91\xD2\x8B@",
        "\x8FW\x8D\x87",
        "\x97v\x98"
        "A\x97\x8D",
        "\x8Bx\x8C"
        "e",
        "\x96\xE2\x91\xE8\x94\xAD\x90\xB6",
        "\x89\xF0\x8C\x88",
        "\x8Cx\x94\xF5\x92\x86",
        "\x8Cx\x89\xFA\x92\x86",
        "\x8D\xEC\x8B\xC6\x92\x86",
        "\x8F\x84\x89\xF1\x92\x86",
        "\x91\x96\x8Ds\x92\x86",
        "\x92\xE2\x8E~\x92\x86",
        "\x90\xDA\x8Bq\x92\x86",
        "\x8B"
        "A\x8E\xD0",
        "\x88\xDA\x93\xAE\x92\x86",
        "\x8Am\x94"
        "F\x92\x86",
        "\x91\xCE\x89\x9E\x8D\xCF",
    };
    // Compares just the number of texts. Their order has to be kept the same by hand.
    static_assert(std::size(statuses) == std::size(statusesSjis));
    for (std::size_t row = 0; row < std::size(statusesSjis); ++row) {
        const std::size_t start = kStatusList + row * 32;
        e.Fill(e.main, start, 16, 0x00);
        e.Put(e.main, start, statusesSjis[row]);
        // Statuses are numbered from 1 in byte 16. Just the first 20 of the 50 rows are filled,
        // and the others stay cleared.
        e.main[start + 16] = static_cast<std::uint8_t>(row + 1);
    }
}

// Every byte where the two differ, by offset, each on its own line.
std::string Differences(std::string_view area, std::span<const std::uint8_t> expected,
                        std::span<const std::uint8_t> actual, std::size_t from, std::size_t to) {
    // Both views are indexed with the same offsets and must reach at least to the end of the
    // range. An empty report means the range is equal, which is why the callers compare it with an
    // empty string.
    std::ostringstream report;
    for (std::size_t offset = from; offset < to; ++offset) {
        if (expected[offset] != actual[offset]) {
            // The conversion to int makes the stream print a number, where a plain byte would come
            // out as a character. Hex output stays switched on until it is reset, so each line
            // ends by going back to decimal.
            report << area << " +0x" << std::hex << offset << ": expected 0x"
                   << int{expected[offset]} << ", got 0x" << int{actual[offset]} << std::dec
                   << "\n";
        }
    }
    return report.str();
}

// The sample picture shipped beside the program, as the radio's display holds it: the name, the
// file's 62 header bytes, then bands of eight rows, one byte a column, bit n the band's row n from
// the top, set where the pixel is dark and for the rows below the picture.
void PutStartupBitmap(ExpectedImage& e) {
    // The parts fill the block exactly: 256 bytes for the name, 62 for the header and, from 318
    // on, 1986 for the screen, which makes 2304.
    constexpr std::size_t kBitmapBlock = 0x2DF0;
    constexpr std::size_t kHeaderOffset = 0x100;
    constexpr std::size_t kHeaderSize = 62;
    constexpr std::size_t kScreenOffset = 318;
    constexpr std::size_t kScreenSize = 1986;
    constexpr int kBandRows = 8;
    const QString path = QStringLiteral(ZTR5K_SOURCE_DIR "/data/Portable_Sample.bmp");
    QFile file(path);
    // An ASSERT leaves just this function. It works here because the function returns void and is
    // called last in SetUp, and GoogleTest skips the test body after a fatal failure in SetUp.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage picture(path);
    ASSERT_EQ(picture.size(), QSize(96, 33));

    const std::span<std::uint8_t> block = std::span(e.main).subspan(kBitmapBlock);
    e.Fill(block, 0, kHeaderOffset, 0x00);
    e.Put(block, 0, "Portable_Sample");
    e.Put(block, kHeaderOffset, std::string_view(bytes.constData(), kHeaderSize));
    // The picture needs fewer bytes than the screen area has, so the unused rest has to read 0xFF.
    e.Fill(block, kScreenOffset, kScreenSize, 0xFF);
    // Rounds up: 33 rows give (33 + 7) / 8 = 5 bands. The fifth holds just row 32 of the picture,
    // and its bits 1 to 7 belong to rows that do not exist.
    const int bands = (picture.height() + kBandRows - 1) / kBandRows;
    for (int band = 0; band < bands; ++band) {
        for (int x = 0; x < picture.width(); ++x) {
            std::uint8_t column = 0;
            for (int bit = 0; bit < kBandRows; ++bit) {
                const int y = band * kBandRows + bit;
                // The height is tested first, so no pixel below the picture is ever asked for;
                // those rows simply count as dark. A light row 32 therefore gives 0xFE in the last
                // band.
                if (y >= picture.height() || qGray(picture.pixel(x, y)) < 128) {
                    column = static_cast<std::uint8_t>(column | (1u << bit));
                }
            }
            block[kScreenOffset + static_cast<std::size_t>(band * picture.width() + x)] = column;
        }
    }
}

class NewDataDefaults : public ::testing::Test {
protected:
    // The cleared copy must come first, because it replaces the whole expected image, and the
    // helpers after it write over parts of it. SetUp leaves the live image cleared, with the
    // defaults not yet written; each test calls InitDefaults itself.
    void SetUp() override {
        expected_ = ClearedImage();
        PutDefaultFrequencies(expected_);
        PutPresetChannels(expected_);
        PutStampAndModel(expected_);
        PutFeatureBlock(expected_);
        PutAlertTones(expected_);
        PutKeysAndMenus(expected_);
        PutOtherBlocks(expected_);
        PutIdLists(expected_);
        PutStartupBitmap(expected_);
    }

    ExpectedImage expected_;
};

TEST_F(NewDataDefaults, EveryAreaHoldsTheBytesOfANewRadio) {
    CMemory& memory = CMemory::Instance();
    memory.InitDefaults(true);
    const CMemory::MainImage& main = memory.Edit().main;
    // The display texts are checked on their own below.
    EXPECT_EQ(Differences("main", expected_.main, main, 0, kDisplayCustom), "");
    // The skipped range is 0xDB0 up to 0x2DB0, the 8192 bytes of the display texts.
    EXPECT_EQ(
        Differences("main", expected_.main, main, kDisplayCustom + kDisplayCustomSize, main.size()),
        "");
    EXPECT_EQ(Differences("CommonArea", expected_.common, memory.Edit().common, 0,
                          expected_.common.size()),
              "");
    EXPECT_EQ(Differences("ChannelSideArea", expected_.channelSide, memory.Edit().channelSide, 0,
                          expected_.channelSide.size()),
              "");
    // The copies the edited mark compares against are those of the new data.
    EXPECT_EQ(memory.Reference().main, main);
    EXPECT_EQ(memory.Backup().common, memory.Edit().common);
}

TEST_F(NewDataDefaults, IdListsLieWhereTheDirectorySays) {
    CMemory& memory = CMemory::Instance();
    memory.InitDefaults(true);
    const CMemory::SectionPointers& s = memory.Sections();
    // Valid just for views inside the main image. The lists must not be empty here, and the size
    // checks next to the calls confirm that.
    const auto offsetOf = [&](std::span<std::uint8_t> list) {
        return static_cast<std::size_t>(list.data() - memory.Edit().main.data());
    };
    EXPECT_EQ(offsetOf(s.UnitIdList), kUnitList);
    EXPECT_EQ(s.UnitIdList.size(), 100u * 32);
    EXPECT_EQ(offsetOf(s.GroupIdList), kGroupList);
    EXPECT_EQ(s.GroupIdList.size(), 250u * 32);
    EXPECT_EQ(offsetOf(s.StatusList), kStatusList);
    // The start plus 50 entries of 32 bytes must give 0xAF00, so this checks the size of the list
    // without stating it again.
    EXPECT_EQ(offsetOf(s.StatusList) + s.StatusList.size(), kStatusListEnd);
}

// The display texts: every slot a row names is written and marked present; every other slot
// stays empty; each kind is stored its own way.
TEST_F(NewDataDefaults, DisplayTextsAreWrittenByKind) {
    CMemory& memory = CMemory::Instance();
    memory.InitDefaults(true);
    const std::span<const std::uint8_t> block = memory.Sections().DisplayCustomBlock;
    // The three tables share one block of 16-byte slots, and each table's base is added to its own
    // slot number. The result is a view into live memory, not a copy.
    const auto slotBytes = [&](int table, int slot) {
        const std::size_t index =
            static_cast<std::size_t>(CDispCustomViewRules::kTableSlotBase[table] + slot);
        return block.subspan(index * 16, 16);
    };

    // The block has 8192 / 16 = 512 slots. Marking the ones that the tables name allows the test
    // to prove both sides: these are written, and all the others are still 0xFF.
    std::vector<bool> named(512, false);
    for (int table = 0; table < 3; ++table) {
        for (const auto& row : CDispCustomViewRules::GetDefaultTable(table)) {
            named[static_cast<std::size_t>(CDispCustomViewRules::kTableSlotBase[table] + row.slot)] =
                true;
        }
    }
    for (std::size_t slot = 0; slot < named.size(); ++slot) {
        const auto bytes = block.subspan(slot * 16, 16);
        if (named[slot]) {
            // The last byte of a slot is the presence mark, the character 0 and not the value
            // zero.
            EXPECT_EQ(bytes[15], '0') << "slot " << slot;
        } else {
            EXPECT_TRUE(std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xFF; }))
                << "slot " << slot;
        }
    }
    // Slots are counted after marking, so two rows that name the same slot would bring the total
    // below 333.
    EXPECT_EQ(std::count(named.begin(), named.end(), true), 212 + 20 + 101);

    // Builds a complete slot: the text, zeros up to byte 14 and the presence mark in byte 15. A
    // text must not exceed 15 bytes, because the mark would overwrite its 16th. Blanks inside the
    // literals are significant, since some kinds keep them and others cut them.
    const auto text = [](std::string_view bytes) {
        Bytes slot(16, 0x00);
        std::ranges::copy(bytes, slot.begin());
        slot[15] = '0';
        return slot;
    };
    const struct {
        int table;
        int slot;
        Bytes bytes;
    } cases[] = {
        {0, 256, text("ACTIVITY DTCT")},
        {0, 1, text("AUTO REPLY MSG")},
        {0, 8, text("    CODE?")},
        {0, 17, text("CH No.")},  // kind 2: the part before the radio's
        {0, 38, text("N")},       // digits, trailing blanks cut
        {0, 137,
         text("\x90V\x83\x81\x83"
              "b\x83Z\x81[\x83W")},        // 新メッセージ
        {0, 43, text("            m")},    // kind 3: blanks up to offset 12
        {0, 132, text("             s")},  // offset 13
        {0, 146, text("           dBm")},  // offset 11
        {0, 51,
         text("  \x83L\x81[\x83\x8D\x83"
              "b\x83N  ")},                      // kind 3 at offset 0
        {0, 118, text("\xAB GPS UPLOAD \xBB")},  // kind 4: the marked record as it is
        {0, 211, text("\xAB  \x89\x9E\x93\x9A\x91\xD2\x82\xBF  \xBB")},
        {1, 0, text("FNC")},
        {1, 15, text("I")},
        {1, 18, text("ALL")},
        {1, 20, text("Q %%")},
        {2, 8, text("      ")},
        {2, 100, text("SL_ALM")},
    };
    for (const auto& c : cases) {
        const auto actual = slotBytes(c.table, c.slot);
        EXPECT_EQ(Bytes(actual.begin(), actual.end()), c.bytes)
            << "table " << c.table << " slot " << c.slot;
    }

    // Table 2 row by row, the function texts of the soft keys.
    const std::string_view functionTexts[] = {
        "  OK",   "SELECT", "DELETE", "CONFRM", " EXIT",  " NEXT",  " BACK",  "      ", "A_RPLY",
        "A_DIAL", "ACT_DT", "ACT_RS", "LIGHT",  "CALL1",  "CALL2",  "CALL3",  "CALL4",  "CALL5",
        "CALL6",  " CH",    "CH_ENT", " CH",    "CH_RCL", "CLOCK",  "CLK_AJ", " DR1",   " DR2",
        " DR3",   " DR4",   " DR5",   " DISP",  "FX_VOL", " FNC",   " GPS",   "GROUP",  "GRP+SD",
        "GRP+ST", " HOME",  "INDCAL", "IND+SD", "IND+ST", "K_LOCK", "LN WKR", " LOW",   "MAINT",
        " MENU",  " MONI",  " MONI",  " PLAY",  " OSP",   " SCAN",  " D/A",   " SCR",   "SELCAL",
        "SEL+ST", "GPS_TX", " SDM",   " SQL",   "SQ_OFF", "SQ_OFF", "STACK",  "STATUS", "PASSWD",
        " MEMO",  "ZN_D/A", "ZONE",   "ZONE",   "SL_ALM", " STOP",  "2-TONE", "A_TEL",  "AD_PRG",
        " AUX",   "B.CAST", "CW_MSG", "FORCED", " MSL",   "S_LOCK", "  TA",   "TEL_DC", " VIB",
        " VOX",   "SITE",   "SITE",   "SEL+SD", "MAN_DN", "RESET",  " 1x",    " 1x",    " 10x",
        " 10x",   "RX_ENT", "DIAL M", "REDIAL", " NUM",   " OWN",   "TMP GR", " HIGH",  " DIAL",
        " CCH",   " CALL",
    };
    const auto rows = CDispCustomViewRules::GetDefaultTable(2);
    // Has to be fatal, because the loop below indexes both lists with the same row number.
    ASSERT_EQ(rows.size(), std::size(functionTexts));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The text belongs to the row, but its place comes from the row's slot number, so the
        // table may list its slots in any order.
        const auto actual = slotBytes(2, rows[row].slot);
        EXPECT_EQ(Bytes(actual.begin(), actual.end()), text(functionTexts[row])) << "row " << row;
    }
}

TEST_F(NewDataDefaults, NewKeepsTheModelInformationWithBothPasswordsOff) {
    CMemory& memory = CMemory::Instance();
    memory.InitDefaults(true);
    // Data with both radio passwords set (flag bits clear) and a kept byte of its own.
    const std::span<std::uint8_t> info = memory.ModelInfoBytes();
    // 0xFC has the two lowest bits clear. Going back to 0xFF shows that both flags are set again
    // although the other model information is kept.
    info[14] = 0xFC;
    // 0x5000 lies beyond the preset zone, which ends at 0x4700, so no default covers it and it
    // must return to the empty value.
    memory.Edit().main[0x5000] = 0x12;
    CDataFile::Instance().InitNewData();
    EXPECT_EQ(info[14], 0xFF);
    EXPECT_EQ(memory.Edit().main[0x5000], 0xFF);
    // The copies have to be renewed along with the edit image, otherwise they would still hold the
    // data from before.
    EXPECT_EQ(memory.Snapshot().main, memory.Edit().main);
    EXPECT_EQ(memory.Reference().main, memory.Edit().main);
}

// A bitmap file of the radio's display size, every pixel light (palette index 1).
std::string DisplayBitmapFile() {
    // 62 bytes are the 14-byte file header, the 40-byte information header and two palette entries
    // of 4 bytes. The pixels take 33 rows of 96 / 8 = 12 bytes, 396 in all. Rows are padded to a
    // multiple of 4 bytes, and 12 already is one.
    std::string file(62 + 396, '\0');
    // Writes little-endian, as the bitmap format requires: 458, or 0x1CA, becomes CA 01 00 00.
    const auto put32 = [&](std::size_t offset, std::uint32_t value) {
        for (int index = 0; index < 4; ++index) {
            file[offset + static_cast<std::size_t>(index)] =
                static_cast<char>((value >> (8 * index)) & 0xFF);
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 458);
    put32(10, 62);
    put32(14, 40);
    put32(18, 96);
    put32(22, 33);
    put32(26, 0x00010001);  // one plane, one bit per pixel
    put32(34, 396);
    // Sets each pixel bit to 1. The palette entries stay zero, and the expectations below take
    // index 1 as light regardless of them.
    std::fill(file.begin() + 62, file.end(), '\xFF');
    return file;
}

TEST_F(NewDataDefaults, SampleBitmapIsTakenFromTheBitmapFolderThenTheProgramFolder) {
    CMemory& memory = CMemory::Instance();
    ProcessObjects& objects = ProcessObjects::Current();
    const std::string bitmap = DisplayBitmapFile();

    const struct {
        const char* name;
        bool inBitmapFolder;
        bool inProgramFolder;
        bool loaded;
    } cases[] = {
        {"in the bitmap folder", true, false, true},
        {"only beside the program", false, true, true},
        {"nowhere", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir folder(test_objects::TemporaryFolder());
        const QString bitmapFolder = folder.filePath(QStringLiteral("bitmaps"));
        const QString programFolder = folder.filePath(QStringLiteral("program"));
        // Both folders are emptied first, so a bitmap written for an earlier case cannot be found
        // in a later one.
        QDir(bitmapFolder).removeRecursively();
        QDir(programFolder).removeRecursively();
        folder.mkpath(bitmapFolder);
        folder.mkpath(programFolder);
        const auto write = [&](const QString& path) {
            QFile file(QDir(path).filePath(QStringLiteral("Portable_Sample.bmp")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bitmap.data(), static_cast<qint64>(bitmap.size()));
        };
        if (c.inBitmapFolder) {
            write(bitmapFolder);
        }
        if (c.inProgramFolder) {
            write(programFolder);
        }
        // Both paths are set in each case, even when the folder is empty, so nothing depends on
        // folders left over from another case or from the environment.
        objects.Settings().WriteString(QStringLiteral("LastBmpFilePath"), bitmapFolder);
        objects.SetProgramFolder(programFolder);

        // Cleared again for each case, so that the picture and the flag bit of the case before
        // cannot pass for this one's result. The last case depends on it most, as it expects an
        // empty block.
        CDataFile::Instance().ClearImage();
        memory.InitDefaults(true);
        const std::span<const std::uint8_t> block = memory.Sections().BitmapBlock;
        if (!c.loaded) {
            EXPECT_TRUE(std::ranges::all_of(block, [](std::uint8_t b) { return b == 0xFF; }));
            // Bit 4 of this byte tells whether a start-up picture is there, and clear means yes:
            // 0xFE without a picture, 0xEE with one.
            EXPECT_EQ(memory.Sections().FeatureBlock[0x6F], 0xFE);
            continue;
        }
        // The name is 15 characters long, so the comparison takes in one zero byte behind it. The
        // next check covers the zeros up to 0x100.
        EXPECT_EQ(std::string(block.begin(), block.begin() + 16),
                  std::string("Portable_Sample") + '\0');
        EXPECT_TRUE(std::all_of(block.begin() + 16, block.begin() + 0x100,
                                [](std::uint8_t b) { return b == 0; }));
        EXPECT_EQ(std::string(block.begin() + 0x100, block.begin() + 0x13E), bitmap.substr(0, 62));
        // Light pixels everywhere: the used bands are 0 except the padding rows of the last one.
        EXPECT_EQ(block[318], 0x00);
        // The fifth band starts 4 × 96 bytes in. Its bit 0 is picture row 32, which is light, and
        // the seven rows below the picture count as dark, hence 0xFE.
        EXPECT_EQ(block[318 + 4 * 96], 0xFE);
        // Five bands of 96 bytes end at 318 + 480 = 798, so this is the first byte after the
        // picture, and it must still hold the filler.
        EXPECT_EQ(block[798], 0xFF);
        EXPECT_EQ(memory.Sections().FeatureBlock[0x6F], 0xEE);
    }
}

}  // namespace
