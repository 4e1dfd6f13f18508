#pragma once

#include <cstddef>
#include <vector>

#include "fivetone/OwnerList.h"
#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

class CMemorySystemParameter;

// A system-parameter setting chosen from a list: one byte of the set (or one bit of it) holds the
// value of the choice. A stored value that no choice has shows no choice, so switching sets never
// carries the previous set's choice into it.
class ParameterComboSetting : public CTransceiverPropertyWithShareComboBox, public OwnerList {
public:
    struct ChoiceText {
        int value;
        int text;
    };
    static constexpr int kWholeByte = -1;

    ParameterComboSetting(int controlId, int labelId, int caption, int helpTopic, std::size_t offset,
                          std::vector<ChoiceText> choices, int bit = kWholeByte);

    void SetCaption() override;
    void FillChoices() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;

protected:
    CMemorySystemParameter* Parameters() const;
    std::size_t Offset() const { return offset_; }

private:
    int caption_;
    std::size_t offset_;
    std::vector<ChoiceText> choiceTexts_;
    int bit_;
};

}  // namespace Transceiver::Fivetone
