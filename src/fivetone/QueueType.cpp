/*
 * Offers eight queue types in a combo box and keeps the chosen one, less one, as a binary number
 * written in '0' and '1' characters. The bytes come from the global memory's parameter block, not
 * from a parameter set, and are looked up anew for each load and store.
 */
#include "fivetone/QueueType.h"

#include <algorithm>

#include "core/Language.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

namespace {

namespace layout = fivetone_layout;
constexpr int kTypes = 8;
constexpr int kChoiceText = 10150051;

std::span<std::uint8_t> QueueBytes() {
    return layout::RecordOf(CMemory::Instance().Sections().FivetoneParameterBlock, layout::kQueueType,
                            layout::kQueueTypeSize);
}

}  // namespace

QueueType::QueueType() : CTransceiverPropertyWithShareComboBox(2157, 2156) { SetHelpTopic(0x48102); }

void QueueType::SetCaption() { SetLabelString(Text(10150052)); }

void QueueType::FillChoices() {
    ClearChoices();
    for (int type = 1; type <= kTypes; ++type) {
        AddChoice(type, FillText(Text(kChoiceText) + " %d", {std::to_string(type)}));
    }
}

void QueueType::LoadFromMemory() {
    const std::span<std::uint8_t> bytes = QueueBytes();
    if (bytes.empty()) {
        return;
    }
    // The four characters are the bits of the type less one, highest first.
    int type = 1;
    for (const std::uint8_t byte : bytes) {
        // The characters 0101 take the type through 1, 2, 3 and 6, which is binary 5 plus one. A
        // character other than '1' counts as 0.
        type = (type - 1) * 2 + (byte == '1' ? 1 : 0) + 1;
    }
    std::string text;
    GetChoiceText(type, text);
    SetRawText(text);
}

int QueueType::StoreToMemory() {
    const std::span<std::uint8_t> bytes = QueueBytes();
    int type = 0;
    if (bytes.empty() || FindChoiceValue(GetRawText(), type) == 0) {
        return 0;
    }
    // The first character stays '0': the choices reach only types 1-8.
    for (std::size_t bit = 0; bit < bytes.size(); ++bit) {
        // Fills from the end, lowest bit last: type 6 is 5, written as 0101.
        bytes[bytes.size() - 1 - bit] = ((type - 1) >> bit) & 1 ? '1' : '0';
    }
    return 1;
}

}  // namespace Transceiver::Fivetone
