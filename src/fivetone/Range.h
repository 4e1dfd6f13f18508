#pragma once

namespace util {

// A value stepped within [min, max] that wraps at both ends. Unsigned types wrap through their
// own overflow too: a step past the type's end is caught as leaving the range.
template <class T>
class Range {
public:
    Range() = default;
    Range(T minimum, T maximum, T stepSize) : max(maximum), min(minimum), step(stepSize) {}
    virtual ~Range() = default;
    Range(const Range&) = default;
    Range& operator=(const Range&) = default;

    // Answers 1 when the step wrapped: below the range goes to its top, above it to its bottom.
    // Stepping an unsigned value down from 0 passes above the range, so it lands on min.
    virtual int Increment() {
        value += step;
        return Wrap();
    }
    virtual int Decrement() {
        value -= step;
        return Wrap();
    }

    T max{};
    T min{};
    T step{1};
    T value{};

private:
    int Wrap() {
        if (value < min) {
            value = max;
            return 1;
        }
        if (value > max) {
            value = min;
            return 1;
        }
        return 0;
    }
};

}  // namespace util
