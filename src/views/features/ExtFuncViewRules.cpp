#include "views/features/ExtFuncView.h"

#include <cstddef>
#include <span>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"

namespace {

constexpr std::size_t kFirstPortFunction = 16;
constexpr std::size_t kDirectionMask = 40;  // bit p set: port p is an input
constexpr int kPortableRadio = 1;

}  // namespace

int CExtFuncView::IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort) {
    if (CRadioModel::Instance().GetRadioType() == kPortableRadio) {
        return 0;
    }
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    if (block.size() < kDirectionMask + 2 || block.size() < kFirstPortFunction + kPortCount) {
        return 0;
    }
    const std::uint16_t directions = byteorder::ReadLe16(block, kDirectionMask);
    for (int port = 0; port < kPortCount; ++port) {
        const int isInput = (directions >> port) & 1;
        if (port != exceptPort && isInput == input &&
            block[kFirstPortFunction + static_cast<std::size_t>(port)] == code) {
            return 1;
        }
    }
    return 0;
}
