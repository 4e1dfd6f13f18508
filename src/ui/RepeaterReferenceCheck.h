#pragma once

// What the repeater-information frame asks its screen before it goes: whether the home-repeater
// number of the zone the screen shows names a repeater that exists. The repeater-information
// screen answers it through the zone manager.
class RepeaterReferenceCheck {
public:
    virtual ~RepeaterReferenceCheck() = default;

    virtual bool IsRepeaterReferenceSound() const = 0;

protected:
    RepeaterReferenceCheck() = default;
    RepeaterReferenceCheck(const RepeaterReferenceCheck&) = default;
    RepeaterReferenceCheck& operator=(const RepeaterReferenceCheck&) = default;
};
