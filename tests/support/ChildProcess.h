// Runs a program as its own process and keeps what it printed and how it ended, for tests that
// drive the built game or a tool the way a player or a script would.
//
//   ChildResult r = RunChild({GAME_APP_PATH, "--headless", "--frames", "1"}, {{"DISPLAY", std::nullopt}});
//   EXPECT_EQ(r.exitCode, 0) << r.err;
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ChildResult {
    int exitCode = -1;  // -1 when it could not be started or was killed by a signal
    std::string out;    // standard output
    std::string err;    // standard error
};

// Environment changes for the child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs `args` (args[0] is the program's path) with the parent's environment changed by `env`,
// standard input from /dev/null, and waits for it to end.
inline ChildResult RunChild(const std::vector<std::string>& args, const EnvChanges& env = {}) {
    ChildResult result;
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : env) {
        if (value) {
            vars[name] = *value;
        } else {
            vars.erase(name);
        }
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : vars)
        envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envText)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = args;
    std::vector<char*> argv;
    for (std::string& s : argText)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    char dirTemplate[] = "/tmp/child_process_XXXXXX";
    if (!mkdtemp(dirTemplate)) return result;
    const std::filesystem::path dir = dirTemplate;
    const std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.out = ReadWholeFile(outPath);
        result.err = ReadWholeFile(errPath);
    } else {
        result.err = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

}  // namespace testsupport
