#include "trace_writer.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "scenario.h"

namespace emulated {

trace_writer::~trace_writer() { close(); }

void trace_writer::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "a");
    if (file_ == nullptr) throw scenario_error("trace " + path + ": cannot be opened: " + std::strerror(errno));
}

void trace_writer::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

void trace_writer::write(const nlohmann::json& line) {
    if (file_ == nullptr) return;
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace emulated
