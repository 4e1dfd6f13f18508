/*
 * Runs a dialog that offers a channel's decode tone, field 9, in an editable picker and stores the
 * picker's text as the encode tone, field 10. The base class gets the control numbers and texts
 * from kLayout, while this class supplies the picker and fills it in OnInitDialog. Typed text is
 * rewritten when the picker loses focus, and OnOK reads the tone from the picker's edit for the
 * zone and channel held by the base.
 */
#include "views/zones/XtdxtCopyDlg.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPushButton>

#include "core/Frequency.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "ui/Xtdxt.h"
#include "ui/XtdxtEdit.h"
#include "views/zones/ZoneFieldInput.h"

namespace {

constexpr int kDecodeField = 9;
constexpr int kEncodeField = 10;

constexpr CRxTxCopyDlg::Layout kLayout{
    .sourceLabel = 1014,
    .sourceDisplay = CXtdxtCopyDlg::kDecodeDisplay,
    .targetLabel = 1319,
    .targetInput = CXtdxtCopyDlg::kEncodePicker,
    .title = 10031401,
    .sourceLabelText = 10031403,
    .targetLabelText = 10031402,
};

}  // namespace

CXtdxtCopyDlg::CXtdxtCopyDlg(QWidget* parent) : CRxTxCopyDlg(parent, kLayout) {
    auto* picker = new CXtdxt(this);
    PlaceInput(picker);
    // Keys go to the open tone list, not to the picker's edit.
    picker->view()->installEventFilter(this);
}

void CXtdxtCopyDlg::OnInitDialog() {
    auto& picker = *GetItem<CXtdxt>(kEncodePicker);
    // The list has to be filled before findText, which otherwise finds no entry to select.
    picker.FillTones();
    const QString tone = Cp932::ToUnicode(InitSource(kDecodeField));
    const int entry = picker.findText(tone, Qt::MatchExactly);
    if (entry >= 0) {
        picker.setCurrentIndex(entry);
    } else {
        // A tone outside the list is shown as plain text. The index is cleared first because
        // setCurrentIndex(-1) also empties the edit, so the opposite order would lose the tone.
        picker.setCurrentIndex(-1);
        picker.setEditText(tone);
    }
}

void CXtdxtCopyDlg::NormaliseTone() {
    auto& picker = *GetItem<CXtdxt>(kEncodePicker);
    std::string text = Cp932::FromUnicode(picker.currentText());
    // The text goes to a code and back, so spellings that give the same code end up as the same
    // text.
    const std::uint16_t code = CFrequency::ToneTextToCode(text);
    picker.setEditText(Cp932::ToUnicode(CFrequency::ToneCodeToText(code)));
}

void CXtdxtCopyDlg::OnOK() {
    // A refused tone is reported by the zone manager; the screens then show the old one.
    CZoneFieldInput::SetChannelFieldFromEdit(*GetItem<CXtdxt>(kEncodePicker)->ToneEdit(), zone_,
                                             channel_, kEncodeField);
    FinishCopy();
}

bool CXtdxtCopyDlg::OnCommand(int id, int notification) {
    if (id == kEncodePicker && notification == ctlnotify::kComboKillFocus) {
        NormaliseTone();
        return true;
    }
    return CRxTxCopyDlg::OnCommand(id, notification);
}

bool CXtdxtCopyDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter while the tone list is open takes its entry and goes on to Copy.
    auto* picker = GetItem<CXtdxt>(kEncodePicker);
    if (event->type() == QEvent::KeyPress && picker != nullptr && watched == picker->view()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            picker->setCurrentIndex(picker->view()->currentIndex().row());
            picker->hidePopup();
            if (auto* copy = GetItem<QPushButton>(kIdOk)) {
                copy->setFocus();
            }
            // Returning true consumes the key, so the list does not handle the same Enter a second
            // time.
            return true;
        }
    }
    return CRxTxCopyDlg::eventFilter(watched, event);
}
