#pragma once

// What the zone and channel picker asks of the zone manager. The zone manager answers these
// for the image; tests answer them from a small table.
class ZonePickerQueries {
public:
    static constexpr int kMarkerConventional = 0x31;
    static constexpr int kMarkerTrunking = 0xAA;
    static constexpr int kKindConventional = 2;
    static constexpr int kChannelTypeNxdn = 0;
    static constexpr int kChannelTypeAnalog = 1;

    virtual ~ZonePickerQueries() = default;

    virtual bool IsZonePresent(int zone) const = 0;
    // 0x31 conventional, 0xAA trunking.
    virtual int GetZoneMarker(int zone) const = 0;
    virtual int GetZoneKind(int zone) const = 0;
    virtual bool HasConvZoneSubtype(int zone) const = 0;
    virtual bool IsNonSubtypeZone(int zone) const = 0;
    // Whether the zone may be chosen as the data zone of the zone field.
    virtual bool CanBeDataZone(int zone, int field) const = 0;
    virtual bool IsChannelPresent(int zone, int channel) const = 0;
    // 0 NXDN, 1 analogue.
    virtual int GetChannelType(int zone, int channel) const = 0;
    virtual bool IsLowFixedDigitalChannel(int zone, int channel) const = 0;
    virtual int GetChannelPlanNumber(int zone, int channel) const = 0;
    virtual bool IsCallChannelNumber(int number) const = 0;
};
