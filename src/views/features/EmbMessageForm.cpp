/*
 * Lays out a form of line edits over a row of buttons and moves text between the edits and the
 * data. The data is reached only through the two functions in MessageRules, so the code here does
 * not know where a line is stored. InitLineEdits is meant to run after BuildForm, since it looks
 * the edits up by their ids.
 */
#include "views/features/EmbMessageForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QString>
#include <QVBoxLayout>

#include "platform/FormView.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"

namespace emb_form {

namespace {

// The message texts are shown in the Gothic font, as the radio's display shows them.
constexpr int kLineFontKind = CMyFlexGrid::kFontGothic;
// Room for a full line of the widest character, and the edit's frame.
constexpr QChar kWidestCharacter = QLatin1Char('W');
constexpr int kLineEditFrame = 12;

}  // namespace

void BuildForm(FormView& form, std::span<const SettingItemDesc> editRows,
               std::span<const SettingItemDesc> buttonRows) {
    FormBuilder builder(form);
    auto* layout = new QVBoxLayout(&form);
    for (const SettingItemDesc& row : editRows) {
        // Of an edit row only the input is laid out, of a button row only the label part, which is
        // where the builder returns the button.
        layout->addWidget(builder.MakeRow(row, &form).input);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const SettingItemDesc& row : buttonRows) {
        buttons->addWidget(builder.MakeRow(row, &form).label);
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InitLineEdits(ControlHost& form, const std::array<int, 2>& editIds) {
    for (const int id : editIds) {
        auto* edit = form.GetItem<CInputChar>(id);
        CInitCtrl::Instance().InitEdit(edit, CInputChar::kTypeDoubleByte, kLineCharacters, nullptr,
                                       kLineFontKind);
        // Wide enough for 32 of the widest characters: if W takes 11 pixels, the edit gets at
        // least 32 * 11 + 12 = 364.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString(kLineCharacters, kWidestCharacter)) +
            kLineEditFrame);
    }
}

void ShowLines(ControlHost& form, const std::array<int, 2>& editIds, const MessageRules& rules) {
    for (int line = 0; line < 2; ++line) {
        form.SetItemText(editIds[static_cast<std::size_t>(line)], rules.lineText(line));
    }
}

bool StoreLineOf(ControlHost& form, int id, const std::array<int, 2>& editIds,
                 const MessageRules& rules) {
    for (int line = 0; line < 2; ++line) {
        if (editIds[static_cast<std::size_t>(line)] == id) {
            rules.storeLine(line, form.GetItemText(id));
            // Shows the lines as the data now holds them, which may differ from what was typed.
            ShowLines(form, editIds, rules);
            return true;
        }
    }
    return false;
}

bool IsEnterOn(const ControlHost& form, QObject* watched, const QEvent& event,
               const std::function<bool(int id)>& test) {
    // The type is tested first because the cast below is valid only for a key event.
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && test(form.GetControlId(qobject_cast<QWidget*>(watched)));
}

void FitFrame(QWidget& form) {
    CFrameFit::FitToForm(&form);
}

}  // namespace emb_form
