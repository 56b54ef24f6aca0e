// The life of a data-library stand-in's list object: counted as open under
// `resource` until it goes (vrksim::balance), and its end logged as
// "dxtor()" through the caller's logger with ":" and the list's name
// appended, so a test sees when the list went among the other log lines.
#pragma once

#include <string>

#include "Logger.h"
#include "SimState.h"

namespace vrksim {

class ListLife {
public:
    ListLife(Logger& logger, const std::string& name, std::string resource)
        : _logger(logger), _resource(std::move(resource)) {
        _logger.appendLogSource(":" + name);
        countOpen(_resource);
    }
    ~ListLife() {
        _logger.info("dxtor()");
        countClose(_resource);
    }
    ListLife(const ListLife&) = delete;
    ListLife& operator=(const ListLife&) = delete;

private:
    Logger _logger;
    std::string _resource;
};

}  // namespace vrksim
