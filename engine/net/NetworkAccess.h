// NetworkAccess: the process-wide switch for reaching the network. The engine sets it from
// EngineOptions::network when it starts (headless runs keep it off, so they never wait on a real
// network); while it is off every HTTP request fails at once as Offline, host names do not
// resolve, UDP sockets do not connect, and the device reports no reachability. Any thread.
#pragma once

namespace engine {

class NetworkAccess {
public:
    static bool enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace engine
