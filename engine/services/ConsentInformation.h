#pragma once
// ConsentInformation: the consent SDK stand-in's state and its update request (see AdsSdk.h for the scripting).
//
//   ConsentInformation::Update(parameters, [this](std::optional<FormError> error) { ... }, this);
//   ... ConsentForm::ShowIfRequired([this](std::optional<FormError> error) { ... }, this);
//   if (ConsentInformation::CanRequestAds()) ...
//
// The update answers on the main thread at a later frame: with the script's error (status unchanged), or with no
// error after the status became the script's statusAfterUpdate. The status starts Unknown for every engine.

#include <functional>
#include <optional>

#include "engine/services/ConsentTypes.h"

namespace engine {
class EngineObject;
}

namespace engine::ads {

class ConsentInformation {
public:
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> onUpdated, const EngineObject* owner = nullptr);
    static ConsentStatus Status();
    /// True when adverts may be requested: status NotRequired or Obtained (unless the script overrides it).
    static bool CanRequestAds();
    /// Forgets the consent (status Unknown).
    static void Reset();
};

class ConsentForm {
public:
    /// When the status is Required: the form is shown and, once dismissed (or failed), `onDismissed` runs with the
    /// script's form error, if any. Otherwise `onDismissed` runs without an error and no form is shown. Both answer
    /// on the main thread at a later frame.
    static void ShowIfRequired(std::function<void(std::optional<FormError>)> onDismissed,
                               const EngineObject* owner = nullptr);
};

}  // namespace engine::ads
