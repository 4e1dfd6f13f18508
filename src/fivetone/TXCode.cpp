/*
 * Captions the transmit-code combo and refills it with one choice, the value for no format.
 */
#include "fivetone/TXCode.h"

#include "core/Language.h"
#include "model/FivetoneLayout.h"

namespace Transceiver::Fivetone {

void TXCode::SetCaption() { SetLabelString(Text(10150002)); }

void TXCode::FillChoices() {
    ClearChoices();
    AddChoice(fivetone_layout::kNoFormat, Text(10029001));
}

}  // namespace Transceiver::Fivetone
