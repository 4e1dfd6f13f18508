#pragma once

#include <clocale>
#include <string>

// Switches the C library's numeric locale for the life of the object and puts the previous one
// back afterwards, so that tests of decimal points neither depend on the machine nor leak into
// other tests.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name) {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = previous != nullptr ? previous : "C";
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

    // False when the machine does not have that locale.
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};
