/*
 * Stores one reachability value per engine, which the setter overwrites and the getter reads back;
 * a change notifies nobody.
 */
#include "engine/services/Network.h"

#include "engine/services/PerEngine.h"

namespace engine {
namespace {
struct NetworkState {
    Reachability reachability = Reachability::ViaWifi;
};
NetworkState& S() {
    return detail::PerEngine<NetworkState>();
}
}  // namespace

Reachability Network::CurrentReachability() {
    return S().reachability;
}
void Network::SetReachability(Reachability reachability) {
    S().reachability = reachability;
}

std::string_view Network::Name(Reachability reachability) {
    switch (reachability) {
        case Reachability::NotReachable: return "NotReachable";
        case Reachability::ViaCarrier: return "ViaCarrier";
        case Reachability::ViaWifi: return "ViaWifi";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "NotReachable";
}

}  // namespace engine
