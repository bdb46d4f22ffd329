#include "x_server.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace emulated {

namespace {

constexpr int DISPLAY_FD = 3;  // where Xvfb writes the number it took

pid_t spawn(const std::vector<std::string>& command, posix_spawn_file_actions_t* actions, char* const* environment) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], actions, nullptr, argv.data(), environment) != 0) return -1;
    return child;
}

int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

x_server::x_server() {
    int number_pipe[2];
    if (pipe2(number_pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, number_pipe[1], DISPLAY_FD);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(DISPLAY_FD), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                     "-noreset"},
                    &actions, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(number_pipe[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && read(number_pipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(number_pipe[0]);
    if (server_ <= 0 || number.empty()) {
        end();
        throw std::runtime_error("Xvfb did not start: it is in the xvfb package");
    }
    display_ = ":" + number;
}

x_server::~x_server() { end(); }

bool x_server::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) environment.emplace_back(*variable);
    }
    environment.push_back("DISPLAY=" + display_);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t child = spawn(command, nullptr, envp.data());
    if (child <= 0) return false;
    const int status = wait_for(child);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void x_server::end() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    wait_for(server_);
    server_ = -1;
}

}  // namespace emulated
