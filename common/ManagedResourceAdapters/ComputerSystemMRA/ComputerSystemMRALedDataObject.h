// One system LED: its type (1 unit identification, 4 health, ...) and state
// (1 off, 2 on, 3 blinking).
#pragma once

#include "Logger.h"

class ComputerSystemMRALedDataObject {
public:
    ComputerSystemMRALedDataObject() = default;
    explicit ComputerSystemMRALedDataObject(Logger&) {}
    ComputerSystemMRALedDataObject(int type, int state) : _type(type), _state(state) {}

    int getComputerSystemLedType(int& type) const {
        type = _type;
        return 0;
    }
    int getComputerSystemLedState(int& state) const {
        state = _state;
        return 0;
    }

private:
    int _type = 0;
    int _state = 0;
};
