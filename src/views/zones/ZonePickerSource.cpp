/*
 * Answers the pickers' questions by forwarding each to the CZoneManage singleton at the moment it
 * is asked, so a picker sees the zones as they are then. Only the channel type is worked out here,
 * from the channel's raw record.
 */
#include "views/zones/ZonePickerSource.h"

#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"

namespace {

constexpr int kChannelTypeMask = 0x3;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

}  // namespace

// The source keeps no state of its own: every answer is read from the zone manager.
const CZonePickerSource& CZonePickerSource::Instance() {
    // Built on the first call and kept until the program ends, so pickers may hold the reference
    // without owning it.
    static const CZonePickerSource source;
    return source;
}

bool CZonePickerSource::IsZonePresent(int zone) const {
    return Zones().IsZonePresent(zone);
}

int CZonePickerSource::GetZoneMarker(int zone) const {
    return Zones().GetZoneMarker(zone);
}

int CZonePickerSource::GetZoneKind(int zone) const {
    return Zones().GetZoneKind(zone);
}

bool CZonePickerSource::HasConvZoneSubtype(int zone) const {
    return Zones().HasConvZoneSubtype(zone);
}

bool CZonePickerSource::IsNonSubtypeZone(int zone) const {
    return Zones().IsNonSubtypeZone(zone);
}

bool CZonePickerSource::CanBeDataZone(int zone, int field) const {
    return Zones().CanBeDataZone(zone, field);
}

bool CZonePickerSource::IsChannelPresent(int zone, int channel) const {
    return Zones().IsChannelPresent(zone, channel);
}

int CZonePickerSource::GetChannelType(int zone, int channel) const {
    const auto record = Zones().GetChannelRecord(zone, channel);
    // The size is tested before the mode word is read, so an empty or short record is never
    // indexed. The -1 cannot be mistaken for a type, as the mask leaves only 0 to 3.
    if (record.size() < CZoneManage::kConvRecordSize) {
        return -1;
    }
    // The type is the low two bits of a little-endian word: bytes 06 00 read as 0x0006 and give
    // type 2.
    return byteorder::ReadLe16(record, CZoneManage::kChannelModeWord) & kChannelTypeMask;
}

bool CZonePickerSource::IsLowFixedDigitalChannel(int zone, int channel) const {
    return Zones().IsLowFixedDigitalChannel(zone, channel);
}

int CZonePickerSource::GetChannelPlanNumber(int zone, int channel) const {
    return Zones().GetChannelPlanNumber(zone, channel);
}

bool CZonePickerSource::IsCallChannelNumber(int number) const {
    return CZoneManage::IsCallChannelNumber(number);
}
