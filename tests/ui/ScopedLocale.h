#pragma once

#include <clocale>
#include <string>

// Switches one category of the C library's locale (the decimal point's, the time format's) for
// the life of the object and puts the previous one back afterwards, so that tests of locale
// dependent texts neither depend on the machine nor leak into other tests.
class ScopedLocale {
public:
    // Without a name, the locale stays as it is until Set.
    explicit ScopedLocale(int category, const char* name = nullptr) : category_(category) {
        const char* previous = std::setlocale(category, nullptr);
        previous_ = previous != nullptr ? previous : "C";
        if (name != nullptr) {
            Set(name);
        }
    }
    ~ScopedLocale() { std::setlocale(category_, previous_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the machine does not have that locale.
    bool Set(const char* name) {
        active_ = std::setlocale(category_, name) != nullptr;
        return active_;
    }
    bool Active() const { return active_; }

private:
    int category_;
    std::string previous_;
    bool active_ = false;
};
