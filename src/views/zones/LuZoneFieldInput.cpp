/*
 * Adapters between the zone screens' widgets and the one CLuZoneManage instance. An edit's text is
 * converted from Unicode to code page 932 and a list's selection is read through
 * CZoneFieldInput::ReadChoice, then the value goes to the manager with its zone, record and field.
 * The manager's int result returns unchanged, so callers must interpret it themselves. No state is
 * kept here.
 */
#include "views/zones/LuZoneFieldInput.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <string>

#include "core/Language.h"
#include "model/LuZoneManage.h"
#include "platform/Cp932.h"
#include "ui/InputChar.h"
#include "views/zones/ZoneFieldInput.h"

namespace {

CLuZoneManage& Lu() {
    return CLuZoneManage::Instance();
}

std::string EditText(const QLineEdit& edit) {
    return Cp932::FromUnicode(edit.text());
}

}  // namespace

int CLuZoneFieldInput::SetZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    std::string text = EditText(edit);
    return Lu().SetZoneFieldText(text, zone, field);
}

int CLuZoneFieldInput::SetZoneFieldFromCombo(const QComboBox& combo, int zone, int field) {
    return Lu().SetZoneFieldChoice(CZoneFieldInput::ReadChoice(combo), zone, field);
}

int CLuZoneFieldInput::SetIdNumberFromEdit(const QLineEdit& edit, int zone, int record, int field,
                                           bool showMessages) {
    std::string text = EditText(edit);
    // The edit's parent widget goes along with showMessages; it is null for an edit without a
    // parent.
    return Lu().SetIdNumberText(text, zone, record, field, showMessages, edit.parentWidget());
}

int CLuZoneFieldInput::SetIdFieldFromEdit(const QLineEdit& edit, int zone, int record, int field) {
    std::string text = EditText(edit);
    return Lu().SetIdFieldText(text, zone, record, field);
}

int CLuZoneFieldInput::SetIdFieldFromCombo(const QComboBox& combo, int zone, int record,
                                           int field) {
    return Lu().SetIdFieldChoice(CZoneFieldInput::ReadChoice(combo), zone, record, field);
}

void CLuZoneFieldInput::SetIdNameAllowedStrings(CInputChar& edit) {
    // The word is looked up on every call, so a screen has to call this again to pick up a changed
    // language text.
    const std::array<std::string, 1> allowed{Text(CLuZoneManage::kIdAllText)};
    edit.SetAllowedStrings(allowed);
}
