#pragma once

#include "ui/ZonePickerQueries.h"

// What the zone and channel pickers of the zone screens list, answered by the zone manager from
// the image.
class CZonePickerSource final : public ZonePickerQueries {
public:
    // The one source the screens hand their pickers.
    static const CZonePickerSource& Instance();

    bool IsZonePresent(int zone) const override;
    int GetZoneMarker(int zone) const override;
    int GetZoneKind(int zone) const override;
    bool HasConvZoneSubtype(int zone) const override;
    bool IsNonSubtypeZone(int zone) const override;
    bool CanBeDataZone(int zone, int field) const override;
    bool IsChannelPresent(int zone, int channel) const override;
    int GetChannelType(int zone, int channel) const override;
    bool IsLowFixedDigitalChannel(int zone, int channel) const override;
    int GetChannelPlanNumber(int zone, int channel) const override;
    bool IsCallChannelNumber(int number) const override;
};
