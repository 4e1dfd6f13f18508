#pragma once

class CZnInfoView;
class FormView;

// What the Lumarion zone, ID, failsoft and GPS screens share in following the Zone Information
// screen.
namespace lu_screens {

// The open Zone Information screen; null when none is open (or there is no main frame).
CZnInfoView* ZoneInfo();

// A screen that shows zone `zone` becomes active: when the Zone Information screen shows another
// Lumarion zone, the screen takes it (answers true: the screen shows it again); when that zone is
// of another kind, the screen closes.
bool FollowZoneInfo(FormView& view, int& zone);

}  // namespace lu_screens
