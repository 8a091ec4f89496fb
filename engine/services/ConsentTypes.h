#pragma once
// Value types of the consent SDK stand-in (see ConsentInformation.h) and its scripted behaviour.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
/// "Unknown", "NotRequired", "Required", "Obtained".
std::string_view ConsentStatusName(ConsentStatus status);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;
};

/// How the consent step answers (set by configuration or tests).
struct ConsentScript {
    /// The consent-information update fails with this error (the status stays as it was).
    std::optional<FormError> updateError;
    /// The status after a successful update.
    ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
    /// The form (shown only when the status is Required) fails with this error; the status stays Required.
    std::optional<FormError> formError;
    /// The status after the player dismisses the form.
    ConsentStatus statusAfterForm = ConsentStatus::Obtained;
    /// Overrides can-request-ads; otherwise it is true for NotRequired and Obtained.
    std::optional<bool> canRequestAds;
    /// Real seconds before each answer reaches the game (0: the next frame).
    double latencySeconds = 0.0;
};

}  // namespace engine::ads
