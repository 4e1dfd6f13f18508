// The report pages of the optional features with the radio passwords, the encryption keys and
// settings, and the emergency settings.

#include <algorithm>
#include <array>
#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "model/RadioModel.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "views/features/EmerViewRules.h"
#include "views/features/EncryptionViewRules.h"

namespace {

constexpr int kEncryptionTitleText = 10027037;
constexpr int kEmergencyTitleText = 10027004;
constexpr int kEmergencyIdHeading = 10070004;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kSectionX = 20;
constexpr int kLabelX = 30;
constexpr int kValueX = 360;

// The encryption key list: column x positions and the rule's right end.
constexpr std::array<int, 4> kKeyColumnX{30, 100, 210, 310};
constexpr int kKeyRuleEnd = 510;
constexpr int kKeyNumberColumn = CEncryptionViewRules::kNumberColumn;
constexpr int kKeyNameColumn = CEncryptionViewRules::kNameColumn;
constexpr int kFirstPrintedEncryptionItem = 1;
constexpr int kLastPrintedEncryptionItem = 5;

// Emergency items printed in other fonts: the main page's name, the ID page's digit strings.
constexpr int kEmergencyNameItem = 9;
constexpr int kNarrowIdItem = 1;
constexpr int kFirstDigitIdItem = 2;
constexpr int kLastDigitIdItem = 6;

}  // namespace

int CQPXView::PrintEncryptionPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kEncryptionTitleText), kTitlePoints);
    y = DrawEncryptionKeyList(dc, info, y - dc.FontHeight());
    y -= dc.FontHeight();
    for (int item = kFirstPrintedEncryptionItem; item <= kLastPrintedEncryptionItem; ++item) {
        y = DrawEncryptionRow(dc, info, y, item);
    }
    return 1;
}

int CQPXView::DrawEncryptionKeyList(CPrintDC& dc, CPrintInfo& info, int y) {
    const bool hidesNumber = CRadioModel::Instance().HidesEncryptionKeyNumber();
    const int top = y;
    for (int column = 0; column < CEncryptionViewRules::kColumnCount; ++column) {
        if (column == kKeyNumberColumn && hidesNumber) {
            continue;
        }
        const int x = kKeyColumnX[static_cast<std::size_t>(column)];
        GridColumnDesc desc;
        CEncryptionViewRules::GetColumnDesc(desc, 0, 0, column);
        y = DrawTextLine(dc, info, x, top, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        if (column == 0) {
            DrawRule(dc, info, y + 4, kKeyColumnX[0], kKeyRuleEnd);
        }
        for (int key = 0; key < CEncryptionViewRules::kKeyCount; ++key) {
            std::string text;
            if (column == 0) {
                text = std::to_string(key + 1);
            } else if (CEncryptionViewRules::IsKeyCellEnabled(key, column) != 0) {
                CEncryptionViewRules::GetKeyText(text, key, column);
            } else {
                text = report_text::kDisabledNarrow;
            }
            y = DrawTextLine(dc, info, x, y, text,
                             column == kKeyNameColumn ? kFontKindName : kFontKindValue, 0);
        }
    }
    return y;
}

int CQPXView::DrawEncryptionRow(CPrintDC& dc, CPrintInfo& info, int y, int item) {
    SettingItemDesc desc;
    CEncryptionViewRules::GetItemDesc(desc, item);
    std::string value;
    if (CEncryptionViewRules::IsItemEnabled(item) == 1) {
        CEncryptionViewRules::GetItemText(value, item);
    } else {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, kFontKindValue);
}

int CQPXView::PrintEmergencyPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kEmergencyTitleText), kTitlePoints);
    const int page = index == 0 ? CEmerViewRules::kMainPage : CEmerViewRules::kIdPage;
    if (index == 1) {
        y = DrawHeading(dc, info, kSectionX, y, Text(kEmergencyIdHeading), kHeadingPoints);
    } else if (index != 0) {
        return 1;
    }
    y -= dc.FontHeight();
    const int items = page == CEmerViewRules::kMainPage ? CEmerViewRules::kMainItemCount
                                                        : CEmerViewRules::kIdItemCount;
    for (int item = 0; item < items; ++item) {
        if (CEmerViewRules::GetItemShowCmd(page, item) == CEmerViewRules::kHide) {
            continue;
        }
        SettingItemDesc desc;
        CEmerViewRules::GetItemDesc(desc, page, item);
        const bool idPage = page == CEmerViewRules::kIdPage;
        std::string value;
        if (CEmerViewRules::IsItemEnabled(page, item) != 0) {
            CEmerViewRules::GetItemText(value, page, item);
        } else {
            value = idPage && item == kNarrowIdItem ? report_text::kDisabledNarrow
                                                    : report_text::kDisabled;
        }
        int font = kFontKindValue;
        if (!idPage && item == kEmergencyNameItem) {
            font = kFontKindName;
        } else if (idPage && item >= kFirstDigitIdItem && item <= kLastDigitIdItem) {
            font = kFontKindFixed;
        }
        y = DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, font);
    }
    return 1;
}
