#pragma once

#include <cstddef>

#include "fivetone/OwnerList.h"
#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

// A format reference of the set: none, or a format of the decode list (list flag 1) or the
// encode list (0) by name. Pressing PTT's none also clears releasing PTT, which then stays
// disabled.
class SpecialSetting : public CTransceiverPropertyWithShareComboBox, public OwnerList {
public:
    enum class Role { kDecode, kPressing, kReleasing, kOthers };

    SpecialSetting(int controlId, int labelId, int helpTopic, std::size_t offset, Role role);

    void SetCaption() override;
    void FillChoices() override;
    int FillComboBox(CFormTransceiverView* view) override;
    void LoadFromMemory() override;
    int StoreToMemory() override;
    bool IsEnabled() override;
    void OnControlEvent(int event) override;

    int GetListFlag() const { return role_ == Role::kDecode ? 1 : 0; }

protected:
    // The byte of the reference; none for a place the set has not.
    virtual std::uint8_t* SettingByte();
    void OpenReferencedFormat();

private:
    std::size_t offset_;
    Role role_;
};

}  // namespace Transceiver::Fivetone
