#pragma once

// Over-the-air programming memory: a process-wide object that the served model never uses.
class COtapMemory {
public:
    COtapMemory() = default;
    virtual ~COtapMemory() = default;
    COtapMemory(const COtapMemory&) = delete;
    COtapMemory& operator=(const COtapMemory&) = delete;
};
