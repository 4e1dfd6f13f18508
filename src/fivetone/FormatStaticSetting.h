#pragma once

#include "fivetone/OwnerFormatList.h"
#include "fivetone/TransceiverPropertyWithStatic.h"

namespace Transceiver::Fivetone {

class CMemoryFormat;

// A format setting without a value of its own: the counter, the buttons, the command list and
// the compile message. Each names its caption and whether it is enabled by the list's count.
class FormatStaticSetting : public CTransceiverPropertyWithStatic, public OwnerFormatList {
public:
    enum class Rule { kAlways, kWithFormats, kWithRoom };

    // caption 0: the setting names no caption. Topics per list: the help follows the list.
    FormatStaticSetting(int controlId, int labelId, int caption, Rule rule, int encodeTopic,
                        int decodeTopic);

    void SetCaption() override;
    bool IsEnabled() override;
    int GetHelpTopic() override;

private:
    CMemoryFormat* Formats() const;

    int caption_;
    Rule rule_;
    int encodeTopic_;
    int decodeTopic_;
};

}  // namespace Transceiver::Fivetone
