/*
 * Lets the frame go without a question unless its view finds the repeater reference unsound.
 */
#include "ui/RepInfoChildFrm.h"

#include "core/Message.h"
#include "platform/FormView.h"
#include "platform/MessageBoxStyle.h"
#include "ui/RepeaterReferenceCheck.h"
#include "ui/ScreenHost.h"

bool CRepInfoChildFrm::CanGo() {
    if (ScreenHost::IsEveryScreenClosing() || skipCheck_) {
        return true;
    }
    // A null view, or one that does not implement the check, gives null here.
    const auto* check = dynamic_cast<const RepeaterReferenceCheck*>(View());
    if (check == nullptr || check->IsRepeaterReferenceSound()) {
        return true;
    }
    return CMessage::Instance().ShowWarningOkCancelId(
               this, kMissingHomeRepeaterText, CMessage::kWarningQuestionCaption) == msgbox::kIdOk;
}
