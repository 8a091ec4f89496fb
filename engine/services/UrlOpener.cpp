/*
 * Decides by scheme alone whether an address may be opened, and keeps per-engine lists of the
 * accepted and refused ones. Open records and logs an accepted address before passing it to the
 * optional handler.
 */
#include "engine/services/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/PerEngine.h"

namespace engine {
namespace {

struct UrlState {
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    std::function<void(std::string_view)> handler;
};

UrlState& S() {
    return detail::PerEngine<UrlState>();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    UrlState& s = S();
    if (!IsWebAddress(url)) {
        s.refused.emplace_back(url);
        Log::Warning("Refused to open URL \"{}\": only http and https addresses are opened", url);
        return false;
    }
    s.opened.emplace_back(url);
    Log::Info("Opening URL: {}", url);
    // Runs last, so the handler already finds the address in Opened().
    if (s.handler) s.handler(url);
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return S().opened;
}
const std::vector<std::string>& UrlOpener::Refused() {
    return S().refused;
}

// The handler stays installed; only the two lists are emptied.
void UrlOpener::ClearRecords() {
    S().opened.clear();
    S().refused.clear();
}

void UrlOpener::SetHandler(std::function<void(std::string_view)> handler) {
    S().handler = std::move(handler);
}

}  // namespace engine
