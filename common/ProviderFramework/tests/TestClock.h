// A clock for tests, installed for the life of the object: each reading
// returns the current second and then moves on by `step` seconds; sleeps
// return at once.
#pragma once

#include <ctime>

#include "SystemInfo.h"

class StepClock : public VRK::sys::Clock {
public:
    StepClock(std::time_t start, std::time_t step) : _now(start), _step(step) { VRK::sys::setClock(this); }
    ~StepClock() override { VRK::sys::setClock(nullptr); }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    void set(std::time_t now, std::time_t step) {
        _now = now;
        _step = step;
    }
    std::time_t now() override {
        std::time_t t = _now;
        _now += _step;
        return t;
    }
    unsigned long long nowMicroseconds() override {
        return static_cast<unsigned long long>(now()) * 1000000ULL;
    }
    void sleepFor(std::chrono::milliseconds) override {}

private:
    std::time_t _now;
    std::time_t _step;
};
