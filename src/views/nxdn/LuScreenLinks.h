#pragma once

class CZnInfoView;

// What the Lumarion zone, ID, failsoft and GPS screens share in following the Zone Information
// screen.
namespace lu_screens {

// The open Zone Information screen; null when none is open (or there is no main frame).
CZnInfoView* ZoneInfo();

// What a screen that shows zone `zone` does when it becomes active: stay, take the zone the Zone
// Information screen shows now, or close because that zone is not a Lumarion zone.
enum class Follow { Stay, Move, Close };
Follow FollowZoneInfo(int zone, int& shown);

}  // namespace lu_screens
