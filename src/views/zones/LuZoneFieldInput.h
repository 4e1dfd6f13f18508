#pragma once

class CInputChar;
class QComboBox;
class QLineEdit;

// The zone screens' side of the Lumarion zone setters: each reads its edit or list and hands the
// manager the text or the selection.
class CLuZoneFieldInput {
public:
    static int SetZoneFieldFromEdit(const QLineEdit& edit, int zone, int field);
    static int SetZoneFieldFromCombo(const QComboBox& combo, int zone, int field);
    static int SetIdNumberFromEdit(const QLineEdit& edit, int zone, int record, int field,
                                   bool showMessages);
    static int SetIdFieldFromEdit(const QLineEdit& edit, int zone, int record, int field);
    static int SetIdFieldFromCombo(const QComboBox& combo, int zone, int record, int field);
    // The ID name edit also takes the "all" word.
    static void SetIdNameAllowedStrings(CInputChar& edit);
};
