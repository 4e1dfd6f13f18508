#include "rules/features/FeatureViewRules.h"

#include <algorithm>

#include "core/ViewNotifier.h"
#include "files/BitmapDataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace {

// The function byte of COM port p is FeatureBlock byte 26 + 2p.
constexpr std::size_t kFirstPortFunction = feature_block::kFirstPortFunction;
constexpr std::size_t kPortStride = feature_block::kPortStride;
constexpr int kPortCount = feature_block::kPortCount;

// A port bound to the signalling settings is left out on models that ask for it; the served
// model does not.
constexpr bool kHasSignallingBoundPort = false;
constexpr std::size_t kSignallingPortBinding = 153;  // SignallingBlock byte
constexpr std::uint8_t kPortBoundToSecondPort = '2';
constexpr std::uint8_t kPortBoundToBothPorts = '3';
constexpr int kOptionTypeOne = 1;
constexpr int kOptionTypeFour = 4;

// The BitmapBlock: the picture's file name, its 62-byte bitmap header, then the power-on screen
// in bands of 8 pixel rows, one byte per column.
constexpr std::size_t kBitmapHeaderOffset = 256;
constexpr std::size_t kBitmapWidthOffset = kBitmapHeaderOffset + 18;
constexpr std::size_t kBitmapHeightOffset = kBitmapHeaderOffset + 22;
constexpr std::size_t kPowerOnScreenOffset = 318;
constexpr std::size_t kPowerOnScreenSize = 1986;
constexpr std::size_t kBandRows = 8;

std::uint8_t PortFunction(std::span<const std::uint8_t> features, int port) {
    return features[kFirstPortFunction + kPortStride * static_cast<std::size_t>(port)];
}

// One power-on screen byte: column x of the band whose bottom pixel row is DIB row r0. Bit 7 is
// the band's bottom row; a bit is set where the picture is dark (palette index 0) and for rows
// below the picture.
std::uint8_t BandColumnByte(std::span<const std::uint8_t> pixels, long long r0, std::size_t x) {
    std::uint8_t result = 0;
    for (std::size_t k = 0; k < kBandRows; ++k) {
        const long long row = r0 + static_cast<long long>(k);
        bool bit = true;
        if (row >= 0) {
            const std::uint8_t dibByte =
                pixels[CFeatureViewRules::kDibRowBytes * static_cast<std::size_t>(row) + x / 8];
            bit = ((dibByte >> (7 - x % 8)) & 1) == 0;
        }
        if (bit) {
            result = static_cast<std::uint8_t>(result | (1u << (7 - k)));
        }
    }
    return result;
}

// Two ports may not carry the same function; the combined GPS function '2' also takes '0' and
// '1'.
bool AreConflictingFunctions(std::uint8_t code, std::uint8_t other) {
    constexpr std::uint8_t kCombined = '2';
    const auto isPart = [](std::uint8_t value) { return value == '0' || value == '1'; };
    return code == other || (code == kCombined && isPart(other)) ||
           (other == kCombined && isPart(code));
}

}  // namespace

bool CFeatureViewRules::IsComPortAvailable(int port) {
    const CRadioModel& model = CRadioModel::Instance();
    const int radioType = model.GetRadioType();
    switch (port) {
        case 0:
            return true;
        case 1: {
            if (radioType == CRadioModel::kPortableRadio) {
                return false;
            }
            if (radioType == CRadioModel::kMobileRadio &&
                (model.HasOptionType(kOptionTypeFour) || model.HasOptionType(kOptionTypeOne))) {
                return false;
            }
            if (kHasSignallingBoundPort) {
                const std::span<const std::uint8_t> signalling =
                    CMemory::Instance().Sections().SignallingBlock;
                if (signalling.size() > kSignallingPortBinding &&
                    (signalling[kSignallingPortBinding] == kPortBoundToSecondPort ||
                     signalling[kSignallingPortBinding] == kPortBoundToBothPorts)) {
                    return false;
                }
            }
            return true;
        }
        case 2:
            return radioType != CRadioModel::kPortableRadio;
        default:
            return false;
    }
}

int CFeatureViewRules::FindComPortFunction(std::uint8_t code) {
    const std::span<const std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    if (code == kNoFunction ||
        features.size() <= kFirstPortFunction + kPortStride * (kPortCount - 1)) {
        return kPortNotFound;
    }
    // The last port that carries the code answers.
    int found = kPortNotFound;
    for (int port = 0; port < kPortCount; ++port) {
        if (IsComPortAvailable(port) && PortFunction(features, port) == code) {
            found = port;
        }
    }
    return found;
}

bool CFeatureViewRules::IsFunctionOnOtherComPort(std::uint8_t code, int excludedPort) {
    const std::span<const std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    if (code == kNoFunction ||
        features.size() <= kFirstPortFunction + kPortStride * (kPortCount - 1)) {
        return false;
    }
    for (int port = 0; port < kPortCount; ++port) {
        if (port != excludedPort && IsComPortAvailable(port) &&
            AreConflictingFunctions(code, PortFunction(features, port))) {
            return true;
        }
    }
    return false;
}

bool CFeatureViewRules::StoreStartupBitmap(std::span<const std::uint8_t> pixels) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().BitmapBlock;
    if (block.size() < kPowerOnScreenOffset + kPowerOnScreenSize) {
        return false;
    }
    // The size comes from the stored bitmap header, which a file may have put there: a picture
    // wider than the DIB rows, taller than the rows given or larger than the power-on screen is
    // refused rather than read or written beyond its buffer.
    const std::uint32_t width = byteorder::ReadLe32(block, kBitmapWidthOffset);
    const std::uint32_t height = byteorder::ReadLe32(block, kBitmapHeightOffset);
    if (width == 0 || width > kDibRowBytes * 8 || height == 0 ||
        height > pixels.size() / kDibRowBytes) {
        return false;
    }
    const std::size_t bands = (height + kBandRows - 1) / kBandRows;
    if (bands * width > kPowerOnScreenSize) {
        return false;
    }
    const std::span<std::uint8_t> screen = block.subspan(kPowerOnScreenOffset, kPowerOnScreenSize);
    std::ranges::fill(screen, CMemory::kEmptyByte);
    for (std::size_t band = 0; band < bands; ++band) {
        const long long bottomRow =
            static_cast<long long>(height) - static_cast<long long>(kBandRows * (band + 1));
        for (std::size_t x = 0; x < width; ++x) {
            screen[band * width + x] = BandColumnByte(pixels, bottomRow, x);
        }
    }
    return true;
}

std::span<const std::uint8_t> CFeatureViewRules::StoredBitmapHead() {
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().BitmapBlock;
    if (block.size() < kPowerOnScreenOffset + kPowerOnScreenSize) {
        return {};
    }
    return block.subspan(kBitmapHeaderOffset, CBitmapDataFile::kHeaderSize);
}

void CFeatureViewRules::StoreImportedBitmap(std::span<const std::uint8_t> head,
                                            std::span<const std::uint8_t> pixels) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().BitmapBlock;
    if (block.size() < kPowerOnScreenOffset + kPowerOnScreenSize ||
        head.size() != CBitmapDataFile::kHeaderSize) {
        return;
    }
    std::ranges::copy(head, block.begin() + kBitmapHeaderOffset);
    StoreStartupBitmap(pixels);
}

bool CFeatureViewRules::HasPreviewBitmap() {
    // The head may come from a data file or the radio: only one that the import would accept
    // sizes the preview.
    return CBitmapDataFile::IsDisplayBitmapHead(StoredBitmapHead());
}

bool CFeatureViewRules::BitmapToDib(std::vector<std::uint8_t>& rows) {
    rows.clear();
    if (!HasPreviewBitmap()) {
        return false;
    }
    const std::span<const std::uint8_t> screen =
        CMemory::Instance().Sections().BitmapBlock.subspan(kPowerOnScreenOffset,
                                                           kPowerOnScreenSize);
    constexpr std::size_t kWidth = kStartupBitmapWidth;
    rows.assign(kStartupBitmapBitsSize, 0);
    // Bottom-up DIB rows; the first pixel of a byte in bit 7, set where the radio's bit is clear.
    for (std::size_t n = 0; n < kStartupBitmapHeight; ++n) {
        const std::size_t dibRow = kStartupBitmapHeight - 1 - n;
        for (std::size_t x = 0; x < kWidth; ++x) {
            const std::uint8_t column = screen[n / kBandRows * kWidth + x];
            if (((column >> (n % kBandRows)) & 1) == 0) {
                rows[dibRow * kDibRowBytes + x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
    }
    return true;
}

bool CFeatureViewRules::IsKeyCodeEightOff() {
    constexpr std::size_t kBacklightByte = feature_block::kCommonFlags449;
    constexpr std::uint8_t kAutoBacklightOffBit = feature_block::kAutoBacklightBit;
    const std::span<const std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    return common.size() > kBacklightByte && (common[kBacklightByte] & kAutoBacklightOffBit) == 0;
}

void CFeatureViewRules::SetPttIdType(int value) {
    constexpr int kPttIdPage = 1;
    constexpr int kPttIdItem = 1;
    const std::span<std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    if (features.size() <= feature_block::kPttIdType) {
        return;
    }
    features[feature_block::kPttIdType] = static_cast<std::uint8_t>(value);
    CZoneManage& zones = CZoneManage::Instance();
    if (zones.ClearInvalidOptionSignallingAll()) {
        zones.RefreshRecordEditViews();
    }
    CViewNotifier& notifier = CViewNotifier::Instance();
    emit notifier.FeatureViewItemChanged(kPttIdPage, kPttIdItem);
    emit notifier.FeatureViewPageChanged(kPttIdPage);
}
