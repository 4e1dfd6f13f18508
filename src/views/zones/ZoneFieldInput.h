#pragma once

#include "model/ZoneManage.h"

class QComboBox;
class QLineEdit;

// The zone screens' side of the zone manager's setters: each reads its edit or list and hands the
// manager the text or the selection, with the control's window as the owner of any message box.
// The manager itself never sees a control.
class CZoneFieldInput {
public:
    static CZoneManage::ListChoice ReadChoice(const QComboBox& combo);

    static int SetChannelFieldFromEdit(const QLineEdit& edit, int zone, int channel, int field);
    static int SetChannelFrequencyFromEdit(const QLineEdit& edit, int zone, int channel, int field,
                                           bool showMessages);
    static int SetChannelFieldFromCombo(const QComboBox& combo, int zone, int channel, int field);

    static int SetConvZoneFieldFromEdit(const QLineEdit& edit, int zone, int field);
    static int SetConvZoneFieldFromCombo(const QComboBox& combo, int zone, int field);
    static int SetConvZoneSignallingFromCombo(const QComboBox& combo, int zone);

    static int SetTrunkZoneFieldFromEdit(const QLineEdit& edit, int zone, int field);
    static int SetTrunkZoneFieldFromCombo(const QComboBox& combo, int zone, int field);
    static int SetTrunkZoneSignallingFromCombo(const QComboBox& combo, int zone);

    static int SetGidFieldFromEdit(const QLineEdit& edit, int zone, int gid, int field);
    static int SetGidFieldFromCombo(const QComboBox& combo, int zone, int gid, int field);
    static int SetGidIdFromEdit(const QLineEdit& edit, int zone, int gid, int field,
                                bool showMessages);

    static int SetRepeaterZoneFieldFromEdit(const QLineEdit& edit, int zone, int which);
    static int SetRepeaterFieldFromEdit(const QLineEdit& edit, int zone, int repeater, int field,
                                        bool showMessages);
    static int SetRepeaterFieldFromCombo(const QComboBox& combo, int zone, int repeater, int field);
};
