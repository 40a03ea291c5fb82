#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A private Xvfb server on a free display number, stopped when this object goes.
class VirtualDisplay {
public:
    // Throws, with what Xvfb said, when it does not come up.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
