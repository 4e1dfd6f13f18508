/*
 * Sets up a two-page screen of general settings and fills in its captions when the properties are
 * built. Closing the screen also resets the separate decode configuration, if the memory image
 * holds one.
 */
#include "fivetone/MemoryEncodeDecode.h"

#include "core/Language.h"
#include "fivetone/MemoryDecodeConfiguration.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

namespace {
namespace layout = fivetone_layout;
constexpr int kEncodeTab = 10150049;
constexpr int kDecodeTab = 10150005;
}  // namespace

CMemoryEncodeDecode::CMemoryEncodeDecode()
    : sidetone_(2151, 10150050, 0x48001, layout::kSidetone, layout::kSidetoneBit),
      stackGroup_(2155, 10112002),
      stackMessageMemory_(2044, 10150053, 0x48103, layout::kMessageOptions, layout::kStackMessageMemoryBit),
      idMessageStackWithTimeStamp_(2045, 10150054, 0x48104, layout::kMessageOptions,
                                   layout::kIdMessageStackTimeStampBit) {
    SetHelpBase(kHelpBase);
    // The last two arguments are a half-open run of list positions: 0 to 1 is sidetone_ alone, 1
    // to 6 the five settings after it. Adding or moving a setting in the list below means
    // adjusting these bounds.
    AddTabGroup(0, "", 0, 1);
    AddTabGroup(1, "", 1, 6);
    for (CTransceiverProperty* setting : std::initializer_list<CTransceiverProperty*>{
             &sidetone_, &messageDisplayType_, &stackGroup_, &queueType_, &stackMessageMemory_,
             &idMessageStackWithTimeStamp_}) {
        AddProperty(*setting);
    }
    RegisterProperties();
}

void CMemoryEncodeDecode::BuildProperties() {
    SetTitle(Text(kTitle));
    SetTabCaption(0, Text(kEncodeTab));
    SetTabCaption(1, Text(kDecodeTab));
}

int CMemoryEncodeDecode::DetachAll() {
    CMemoryObserver::DetachAll();
    if (CMemoryDecodeConfiguration* decode = CMemory::Instance().DecodeConfigurationObserver()) {
        decode->SelectDecodeNo(1, 0);
    }
    return 1;
}

}  // namespace Transceiver::Fivetone
