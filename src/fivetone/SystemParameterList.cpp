/*
 * Lets the user pick the parameter set that the other settings show. A new selection is exchanged
 * first and then looked up as a set index from 0, which the owner is told to switch to. A static
 * helper offers the same names in any other combo box.
 */
#include "fivetone/SystemParameterList.h"

#include <QComboBox>

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemorySystemParameter.h"
#include "model/FivetoneLayout.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"

namespace Transceiver::Fivetone {

namespace {
constexpr int kCaption = 10150008;
}  // namespace

SystemParameterList::SystemParameterList() : CTransceiverPropertyWithComboBox(kControl, kLabel) {
    SetHelpTopic(kHelpTopic);
}

void SystemParameterList::SetCaption() {
    SetLabelString(Text(kCaption));
    SetRawText(fivetone_layout::SystemParameterSetName(0));
}

void SystemParameterList::FillChoices() {
    ClearChoices();
    for (int set = 0; set < fivetone_layout::kParameterSetCount; ++set) {
        AddChoice(set, fivetone_layout::SystemParameterSetName(set));
    }
}

void SystemParameterList::OnControlEvent(int event) {
    CTransceiverPropertyWithComboBox::OnControlEvent(event);
    if (event != kSelChange) {
        return;
    }
    Exchange(kExchangeSave);
    int set = 0;
    FindChoiceValue(GetRawText(), set);
    // With no owner, or one of another type, the cast gives null and no set is switched.
    if (auto* parameters = dynamic_cast<CMemorySystemParameter*>(GetOwner())) {
        parameters->SelectParameterSet(set);
    }
}

int SystemParameterList::FillComboBox(QComboBox* combo) {
    if (combo == nullptr) {
        return 0;
    }
    // Cleared before the radio is checked, so names from an earlier radio do not remain.
    combo->clear();
    // The sets live in the radio's 5-tone data area; without one there is no set to offer.
    if (!CRadioModel::Instance().HasFivetoneData()) {
        return 0;
    }
    for (int set = 0; set < fivetone_layout::kParameterSetCount; ++set) {
        // The names are converted from CP932 since Qt holds Unicode, and the index goes along as
        // the item's data.
        combo->addItem(Cp932::ToUnicode(fivetone_layout::SystemParameterSetName(set)), set);
    }
    return 1;
}

}  // namespace Transceiver::Fivetone
