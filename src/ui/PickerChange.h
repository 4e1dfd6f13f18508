#pragma once

class QComboBox;

// The typed-into pickers (XT/DXT tones, RAN codes) store their text when they are left, and only
// when the user changed it: a decode text is stored as typed, which makes it the encode value
// too, so passing through the field must not store it again. Typing marks the change; the
// program's own display and the user's pick are marked here, and leaving takes the change.
class CPickerChange {
public:
    // What the picker shows now is the stored value, not a change of the user's.
    static void MarkStored(QComboBox& picker);
    // A pick is the user's change as much as typing is: leaving the picker stores it as typed.
    static void MarkPicked(QComboBox& picker);
    // Whether the user changed the text since the picker showed the stored value; the change is
    // taken, so that it is stored once.
    static bool TakeChange(QComboBox& picker);
};
