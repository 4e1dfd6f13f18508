/*
 * Captions the format editor, enables it while its list holds a format, and picks its help by
 * list.
 */
#include "fivetone/FormatEditorRichedit.h"

#include "core/Language.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"

namespace Transceiver::Fivetone {

void FormatEditorRichedit::SetCaption() { SetLabelString(Text(kCaption)); }

bool FormatEditorRichedit::IsEnabled() {
    const auto* formats = dynamic_cast<CMemoryFormat*>(GetOwner());
    return formats != nullptr && formats->CountFormats(GetListIndex()) > 0;
}

int FormatEditorRichedit::GetHelpTopic() {
    if (GetListIndex() == fivetone_layout::kEncodeList) {
        return kEncodeTopic;
    }
    // For other lists the answer is 0, on which F1 opens the screen's own topic.
    return GetListIndex() == fivetone_layout::kDecodeList ? kDecodeTopic : 0;
}

}  // namespace Transceiver::Fivetone
