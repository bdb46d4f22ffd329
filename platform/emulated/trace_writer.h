#pragma once
// Appends one JSON object per line for what happens at the machine's edge, so
// that a test of the whole program can check it from outside the process.

#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace emulated {

class trace_writer {
public:
    trace_writer() = default;
    ~trace_writer();
    trace_writer(const trace_writer&) = delete;
    trace_writer& operator=(const trace_writer&) = delete;

    // Throws scenario_error when the file cannot be opened for appending.
    void open(const std::string& path);
    void close();
    bool active() const { return file_ != nullptr; }
    // Written and flushed at once, so a killed process still leaves its lines.
    void write(const nlohmann::json& line);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace emulated
