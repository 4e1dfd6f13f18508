/*
 * Carries one value from a Qt control to the CZoneManage singleton and hands the manager's int
 * result back unchanged. Line edits pass through EditText and combo boxes through ReadChoice, so
 * the change from Unicode to CP932 is made in these two helpers alone. Zone, channel and field
 * numbers go on unchecked, which leaves range checks to the manager and its callers. The controls
 * are taken as const and nothing is kept between calls, so the setters here need no order among
 * themselves.
 */
#include "views/zones/ZoneFieldInput.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/Cp932.h"

namespace {

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

// The result is CP932 bytes, so its length is not the character count: full-width "ＡＢ" is two
// characters in the edit but four bytes here, 82 60 82 61.
std::string EditText(const QLineEdit& edit) {
    return Cp932::FromUnicode(edit.text());
}

}  // namespace

CZoneManage::ListChoice CZoneFieldInput::ReadChoice(const QComboBox& combo) {
    const int selected = combo.currentIndex();
    // Qt reports index -1 when nothing is selected, as in an empty list. The setters then still
    // run, with a default ListChoice.
    if (selected < 0) {
        return {};
    }
    // The number comes from the item's data, not its row, so lists may be reordered freely. An
    // item without data, or with data that is no number, gives 0.
    return {true, combo.itemData(selected).toInt(), Cp932::FromUnicode(combo.itemText(selected))};
}

int CZoneFieldInput::SetChannelFieldFromEdit(const QLineEdit& edit, int zone, int channel,
                                             int field) {
    return Zones().SetChannelFieldText(EditText(edit), zone, channel, field);
}

int CZoneFieldInput::SetChannelFrequencyFromEdit(const QLineEdit& edit, int zone, int channel,
                                                 int field, bool showMessages) {
    return Zones().SetChannelFrequencyText(EditText(edit), zone, channel, field, showMessages,
                                           edit.parentWidget());
}

int CZoneFieldInput::SetChannelFieldFromCombo(const QComboBox& combo, int zone, int channel,
                                              int field) {
    // A list choice can move frequencies, whose refusals are shown over the list's window.
    const CZoneManage::OwnerScope owner(Zones(), combo.parentWidget());
    // This setter takes no owner argument, so the guard above must be a named local: an unnamed
    // temporary would be destroyed before this call.
    return Zones().SetChannelFieldChoice(ReadChoice(combo), zone, channel, field);
}

int CZoneFieldInput::SetConvZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    return Zones().SetConvZoneFieldText(EditText(edit), zone, field);
}

int CZoneFieldInput::SetConvZoneFieldFromCombo(const QComboBox& combo, int zone, int field) {
    return Zones().SetConvZoneFieldChoice(ReadChoice(combo), zone, field);
}

int CZoneFieldInput::SetConvZoneSignallingFromCombo(const QComboBox& combo, int zone) {
    return Zones().SetConvZoneSignallingChoice(ReadChoice(combo), zone);
}

int CZoneFieldInput::SetTrunkZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    return Zones().SetTrunkZoneFieldText(EditText(edit), zone, field);
}

int CZoneFieldInput::SetTrunkZoneFieldFromCombo(const QComboBox& combo, int zone, int field) {
    return Zones().SetTrunkZoneFieldChoice(ReadChoice(combo), zone, field);
}

int CZoneFieldInput::SetTrunkZoneSignallingFromCombo(const QComboBox& combo, int zone) {
    return Zones().SetTrunkZoneSignallingChoice(ReadChoice(combo), zone);
}

int CZoneFieldInput::SetGidFieldFromEdit(const QLineEdit& edit, int zone, int gid, int field) {
    return Zones().SetGidFieldText(EditText(edit), zone, gid, field);
}

int CZoneFieldInput::SetGidFieldFromCombo(const QComboBox& combo, int zone, int gid, int field) {
    return Zones().SetGidFieldChoice(ReadChoice(combo), zone, gid, field);
}

int CZoneFieldInput::SetGidIdFromEdit(const QLineEdit& edit, int zone, int gid, int field,
                                      bool showMessages) {
    return Zones().SetGidIdText(EditText(edit), zone, gid, field, showMessages,
                                edit.parentWidget());
}

int CZoneFieldInput::SetRepeaterZoneFieldFromEdit(const QLineEdit& edit, int zone, int which) {
    return Zones().SetRepeaterZoneFieldText(EditText(edit), zone, which);
}

// The text goes to the manager's frequency setter whatever field is passed; choices from a list
// take the separate path below.
int CZoneFieldInput::SetRepeaterFieldFromEdit(const QLineEdit& edit, int zone, int repeater,
                                              int field, bool showMessages) {
    return Zones().SetRepeaterFrequencyText(EditText(edit), zone, repeater, field, showMessages,
                                            edit.parentWidget());
}

int CZoneFieldInput::SetRepeaterFieldFromCombo(const QComboBox& combo, int zone, int repeater,
                                               int field) {
    return Zones().SetRepeaterFieldChoice(ReadChoice(combo), zone, repeater, field);
}
