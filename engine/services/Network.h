#pragma once
// Network: how the device reaches the internet, as the platform reports it. Headless it is state: reachable over
// wifi by default; tests cut the network or switch it to the carrier. Lives with the current engine.

#include <string_view>

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaWifi };

class Network {
public:
    static Reachability CurrentReachability();
    static void SetReachability(Reachability reachability);
    /// Any reachability but NotReachable.
    static bool IsReachable() { return CurrentReachability() != Reachability::NotReachable; }
    static std::string_view Name(Reachability reachability);
};

}  // namespace engine
