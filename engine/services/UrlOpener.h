#pragma once
// UrlOpener: opens web and store addresses. Only http:// and https:// addresses are opened (the scheme in any
// case); anything else is refused with a warning. Headless, opening means recording the address and writing the log
// line "Opening URL: <address>"; a driver with a real desktop may add a handler that hands the address on.
// The records live with the current engine.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    /// True when the address was opened (recorded).
    static bool Open(std::string_view url);
    /// Addresses opened so far, in order.
    static const std::vector<std::string>& Opened();
    /// Addresses refused so far, in order.
    static const std::vector<std::string>& Refused();
    static void ClearRecords();
    /// Called with every opened address (after it is recorded); empty: none.
    static void SetHandler(std::function<void(std::string_view)> handler);
    static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
