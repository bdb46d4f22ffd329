#pragma once
// A private X server for a test or a benchmark of the display's input: Xvfb
// on a display number of its own, and xdotool to act on it as a user would.

#include <sys/types.h>

#include <string>
#include <vector>

namespace emulated {

class x_server {
public:
    // Throws std::runtime_error when Xvfb cannot be started.
    x_server();
    ~x_server();
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;

    // ":N", as DISPLAY names it.
    const std::string& display() const { return display_; }

    // Runs xdotool with these arguments on this display; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments) const;

    // The server goes away now, as a display does when its session ends.
    void end();

private:
    pid_t server_ = -1;
    std::string display_;
};

}  // namespace emulated
