#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/SettingItemDesc.h"

class ControlHost;
class FormView;
class QEvent;
class QObject;
class QWidget;

// What the two message screens share: two line edits under each other and a row of buttons, the
// edits' set-up, and showing and storing the two lines.
namespace emb_form {

inline constexpr int kLineCharacters = 32;

struct MessageRules {
    std::function<std::string(int line)> lineText;
    std::function<void(int line, std::string_view text)> storeLine;
};

// Builds the two edit rows and the button rows (laid side by side under the edits) into the form.
void BuildForm(FormView& form, std::span<const SettingItemDesc> editRows,
               std::span<const SettingItemDesc> buttonRows);
// Input type, length limit and font of both edits.
void InitLineEdits(ControlHost& form, const std::array<int, 2>& editIds);
void ShowLines(ControlHost& form, const std::array<int, 2>& editIds, const MessageRules& rules);
// Stores the edit's line when the id is one of the two edits and shows both lines again; false
// for another id.
bool StoreLineOf(ControlHost& form, int id, const std::array<int, 2>& editIds,
                 const MessageRules& rules);
// An Enter key press on one of the form's controls whose id passes the test.
bool IsEnterOn(const ControlHost& form, QObject* watched, const QEvent& event,
               const std::function<bool(int id)>& test);
// Frame fitted to the form, first to its full size.
void FitFrame(QWidget& form);

}  // namespace emb_form
