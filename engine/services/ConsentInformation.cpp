/*
 * Answers consent updates and form requests from the SDK's script, with the consent status itself
 * held in AdsSdk. Both requests copy the script when called and queue a callback that changes the
 * status first and then informs the game. The owner is handed to Deliver along with a label for
 * the request.
 */
#include "engine/services/ConsentInformation.h"

#include "engine/services/AdsSdk.h"

namespace engine::ads {

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated, const EngineObject* owner) {
    AdsSdk& sdk = AdsSdk::Current();
    sdk.NoteConsentRequest(parameters);
    // A copy, so changing the script after the call does not alter an answer already under way.
    const ConsentScript script = sdk.Consent();
    std::weak_ptr<AdsSdk*> link = sdk.Link();
    sdk.Deliver(
        [link, script, onUpdated = std::move(onUpdated)] {
            auto alive = link.lock();
            if (!alive) return;
            // The status is set before the callback, so a handler that reads Status() sees the new
            // value.
            if (!script.updateError) (*alive)->SetConsentStatus(script.statusAfterUpdate);
            if (onUpdated) onUpdated(script.updateError);
        },
        script.latencySeconds, owner, "the consent update");
}

ConsentStatus ConsentInformation::Status() {
    return AdsSdk::Current().GetConsentStatus();
}
bool ConsentInformation::CanRequestAds() {
    return AdsSdk::Current().CanRequestAds();
}
void ConsentInformation::Reset() {
    AdsSdk::Current().SetConsentStatus(ConsentStatus::Unknown);
}

void ConsentForm::ShowIfRequired(std::function<void(std::optional<FormError>)> onDismissed, const EngineObject* owner) {
    AdsSdk& sdk = AdsSdk::Current();
    const ConsentScript script = sdk.Consent();
    // Decided at the call and carried into the callback; a status change in between neither adds
    // nor cancels the form's result.
    const bool required = sdk.GetConsentStatus() == ConsentStatus::Required;
    if (required) sdk.NoteConsentForm();
    std::weak_ptr<AdsSdk*> link = sdk.Link();
    sdk.Deliver(
        [link, script, required, onDismissed = std::move(onDismissed)] {
            auto alive = link.lock();
            if (!alive) return;
            std::optional<FormError> error;
            if (required) {
                // A form error leaves the status alone. With the default script, Required becomes
                // Obtained and the callback gets no error.
                if (script.formError)
                    error = script.formError;
                else
                    (*alive)->SetConsentStatus(script.statusAfterForm);
            }
            if (onDismissed) onDismissed(error);
        },
        script.latencySeconds, owner, "the consent form");
}

}  // namespace engine::ads
