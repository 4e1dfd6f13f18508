// The radio-information page: what the Radio Information dialog shows of the transceiver.
#include <QFont>

#include <array>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "link/RadioInfo.h"
#include "print/QPXView.h"

namespace {

constexpr int kBodyFontHeight = 13;
constexpr int kCaptionTextNumber = 10021001;
constexpr int kCaptionPointSize = 140;
constexpr int kCaptionDrop = 10;
constexpr int kGroupPointSize = 120;
constexpr int kRowStep = 18;
constexpr int kLabelX = 10;
constexpr int kValueX = 325;
// The dialog's rows the page prints: the transceiver group, model type, frequency, serial
// number, reference code, firmware version, checksum and data lock.
constexpr std::array kPrintedRows{0, 1, 2, 3, 8, 11, 12, 13};

}  // namespace

int CQPXView::PrintRadioInformationPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    const QFont bodyFont = dc.MakeFont(face1_, kBodyFontHeight);
    const QFont* valueFont = PrintFont(kFontKindValue);
    const QFont before = dc.SelectFont(valueFont != nullptr ? *valueFont : bodyFont);
    dc.SelectFont(bodyFont);
    y = DrawHeading(dc, info, 0, y - kCaptionDrop, Text(kCaptionTextNumber), kCaptionPointSize);
    const CRadioInfo* dialog = Requester();
    for (const int row : kPrintedRows) {
        SettingItemDesc desc;
        CRadioInfo::GetItemDesc(row, desc);
        std::string label;
        std::string value;
        if (dialog != nullptr) {
            dialog->GetItemLabelText(row, label);
            dialog->GetItemValueText(row, value);
        } else {
            label = Text(desc.textNumber);
        }
        if (desc.kind == ItemKind::GroupBox) {
            y = DrawHeading(dc, info, kLabelX, y - kRowStep, label, kGroupPointSize);
            continue;
        }
        y -= kRowStep;
        dc.TextOut(kLabelX, y, label);
        if (valueFont != nullptr) {
            dc.SelectFont(*valueFont);
        }
        dc.TextOut(kValueX, y, value);
        dc.SelectFont(bodyFont);
    }
    dc.SelectFont(before);
    return 1;
}
