/*
 * Shows the zone manager's error boxes by handing a text ID, together with the window that owns
 * the box, to the shared message object. Nothing here reads or changes radio data or returns a
 * result, so a caller still has to return its own refusal code after the box. Most texts are tied
 * to one function; the refused-field message picks its text by number.
 */
#include "model/ZoneManage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "files/Merge.h"
#include "model/FullWidthText.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManageShared.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;
using byteorder::WriteLe16;
using byteorder::WriteLe32;
using zone_field_bits::MapBit;
using zone_field_bits::SetMapBit;

// ---- Messages.

void CZoneManage::ShowNoSpaceMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kNoSpaceText);
}

void CZoneManage::ShowTotalLimitMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kTotalLimitText);
}

void CZoneManage::ShowInvalidDataZoneMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidDataZoneText);
}

void CZoneManage::ShowInvalidNxdnDataZoneMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidNxdnDataZoneText);
}

void CZoneManage::ShowDataChannelInUseMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kDataChannelInUseText);
}

void CZoneManage::ShowInvalidGroupIdMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidGroupIdText);
}

void CZoneManage::ShowFieldRefusedMessage(QWidget* owner, int kind) {
    static constexpr std::array<int, 3> kTexts{kIdFieldRefusedText, kFieldRefusedType2Text,
                                               kFieldRefusedType3Text};
    // Kinds count from 1, so kind 2 takes the entry at position 1. Other kinds, such as 0 or 4,
    // show nothing; without this check 0 would become a huge index in the cast.
    if (kind >= 1 && kind <= static_cast<int>(kTexts.size())) {
        CMessage::Instance().ShowErrorId(owner, kTexts[static_cast<std::size_t>(kind - 1)]);
    }
}
