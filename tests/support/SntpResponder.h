// SNTP test servers on 127.0.0.1: our own responder, which answers each request with bytes made
// from it (for forged and broken answers), and a real NTP server (Debian's chronyd) started on a
// free loopback port without touching the system clock.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"

extern char** environ;

namespace testsupport {

// Answers every datagram with `answer(request)`; an empty answer sends nothing.
class SntpResponder {
public:
    using Answer = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;

    explicit SntpResponder(Answer answer) : answer_(std::move(answer)) {
        ok_ = socket_.TryOpen(500, 50) && socket_.TryBind({engine::Ipv4Endpoint::kLoopback, 0});
        thread_ = std::thread([this] { Serve(); });
    }
    ~SntpResponder() {
        stop_ = true;
        thread_.join();
    }
    bool ok() const { return ok_; }
    uint16_t port() const { return socket_.LocalEndpoint().port; }
    int received() const { return received_; }

private:
    void Serve() {
        std::array<uint8_t, 512> buffer{};
        while (!stop_) {
            engine::Ipv4Endpoint from;
            const std::optional<size_t> n = socket_.ReceiveFrom(buffer, from);
            if (!n) continue;
            ++received_;
            const std::vector<uint8_t> reply =
                answer_(std::vector<uint8_t>(buffer.begin(), buffer.begin() + *n));
            if (!reply.empty()) (void)socket_.TrySendTo(reply, from);
        }
    }
    Answer answer_;
    engine::UdpSocket socket_;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> received_{0};
    std::thread thread_;
};

// A server answer to `request`: mode 4, version 4, stratum 2, the request's transmit time as the
// origin, and `transmit` (NTP 32.32) as its own transmit time.
inline std::vector<uint8_t> ServerAnswer(const std::vector<uint8_t>& request, uint64_t transmit) {
    std::vector<uint8_t> r(48, 0);
    r[0] = 0x24;  // leap 0, version 4, mode 4
    r[1] = 2;
    for (int i = 0; i < 8 && request.size() >= 48; ++i)
        r[24 + i] = request[40 + i];
    for (int i = 0; i < 8; ++i)
        r[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
    return r;
}

// chronyd serving NTP on 127.0.0.1:<port> from its local clock (stratum 8). available() is false
// when chronyd is not installed or did not start.
class ChronyServer {
public:
    ChronyServer() {
        const char* candidates[] = {"/usr/sbin/chronyd", "/sbin/chronyd"};
        std::string binary;
        for (const char* c : candidates)
            if (std::filesystem::exists(c)) binary = c;
        if (binary.empty()) return;
        dir_ = std::filesystem::temp_directory_path() /
               ("chrony-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        // A free UDP port: bind one, note it, close it.
        {
            engine::UdpSocket probe;
            if (!probe.TryOpen(100, 100) || !probe.TryBind({engine::Ipv4Endpoint::kLoopback, 0})) return;
            port_ = probe.LocalEndpoint().port;
        }
        const std::filesystem::path conf = dir_ / "chrony.conf";
        std::ofstream(conf) << "port " << port_
                            << "\nbindaddress 127.0.0.1\nlocal stratum 8\nallow 127.0.0.1\n"
                            << "cmdport 0\ndriftfile " << (dir_ / "drift").string() << "\npidfile "
                            << (dir_ / "chronyd.pid").string() << "\n";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Keep its chatter out of the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string confText = conf.string();
        char* argv[] = {binary.data(),
                        const_cast<char*>("-d"),
                        const_cast<char*>("-x"),
                        const_cast<char*>("-f"),
                        const_cast<char*>(confText.c_str()),
                        nullptr};
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Ready once it wrote its pid file (it binds its port before that).
        for (int i = 0; i < 400 && !std::filesystem::exists(dir_ / "chronyd.pid"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        available_ = pid_ > 0 && std::filesystem::exists(dir_ / "chronyd.pid");
    }
    ~ChronyServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool available() const { return available_; }
    uint16_t port() const { return port_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
    uint16_t port_ = 0;
    pid_t pid_ = -1;
    bool available_ = false;
};

}  // namespace testsupport
