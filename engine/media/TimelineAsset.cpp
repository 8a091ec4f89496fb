/*
 * Builds a timeline from JSON, reporting mistakes to the ReadContext and reading on, so one pass
 * can find several. FromJson walks the top-level members, ReadList reads the two arrays through a
 * callback for each member, and checks that span two members run once a list is complete. The
 * duration is worked out last, from the finished lists. The caller gets a timeline object even
 * when errors were reported.
 */
#include "engine/media/TimelineAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"

namespace engine {
namespace {

void ReadArgument(const nlohmann::json& value, ReadContext& context, OperationArg& out) {
    if (value.is_boolean())
        out = value.get<bool>();
    else if (value.is_number_integer())
        out = value.get<int>();
    else if (value.is_number())
        out = value.get<float>();
    else if (value.is_string())
        out = value.get<std::string>();
    else if (!value.is_null())
        context.Error("an argument is a boolean, a number or a string");
}

/// Reads an array of objects; `member(item, key, value)` reads one member and returns false when it is unknown.
template <class Item, class Member>
std::vector<Item> ReadList(const nlohmann::json& json, ReadContext& context, Member member) {
    std::vector<Item> out;
    if (!json.is_array()) {
        context.Error("expected an array");
        return out;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        // A named variable, so the index stays pushed on the context while this element is read.
        auto step = context.Push(i);
        if (!json[i].is_object()) {
            context.Error("expected an object");
            // An element that is not an object is left out of the result; the ones after it are
            // still read.
            continue;
        }
        Item item;
        for (const auto& [key, value] : json[i].items()) {
            auto inner = context.Push(key);
            // A false return means only that the key is unknown; problems with a known key's value
            // are left to the callback.
            if (!member(item, key, value)) context.Error("unknown member \"{}\"", key);
        }
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

std::unique_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto timeline = std::make_unique<TimelineAsset>();
    if (!json.is_object()) {
        context.Error("a timeline is an object (see engine/media/TimelineAsset.h)");
        return timeline;
    }
    for (const auto& [key, value] : json.items()) {
        auto step = context.Push(key);
        if (key == "duration") {
            content::ReadValue(timeline->duration, value, context);
        } else if (key == "activationTracks") {
            timeline->activationTracks = ReadList<ActivationTrack>(
                value, context, [&](ActivationTrack& t, const std::string& k, const nlohmann::json& v) {
                    // The comma operator reads the value and then yields true, so a known key
                    // counts as handled whatever the read made of it.
                    if (k == "object") return content::ReadValue(t.object, v, context), true;
                    if (k == "start") return content::ReadValue(t.start, v, context), true;
                    if (k == "end") return content::ReadValue(t.end, v, context), true;
                    if (k == "postPlayback") return content::ReadValue(t.postPlayback, v, context), true;
                    return false;
                });
            // Checked after the whole list is read, since start and end may come in either order.
            // Equal times pass, but such a track is never active.
            for (size_t i = 0; i < timeline->activationTracks.size(); ++i)
                if (timeline->activationTracks[i].end < timeline->activationTracks[i].start) {
                    auto at = context.Push(i);
                    context.Error("the track ends before it starts");
                }
        } else if (key == "signals") {
            timeline->signals =
                ReadList<Signal>(value, context, [&](Signal& s, const std::string& k, const nlohmann::json& v) {
                    if (k == "time") return content::ReadValue(s.time, v, context), true;
                    if (k == "name") return content::ReadValue(s.name, v, context), true;
                    if (k == "target") return content::ReadValue(s.target, v, context), true;
                    if (k == "operation") return content::ReadValue(s.operation, v, context), true;
                    if (k == "argument") return ReadArgument(v, context, s.argument), true;
                    return false;
                });
            // A signal with neither target nor operation is fine: it reaches receivers and
            // listeners by name.
            for (size_t i = 0; i < timeline->signals.size(); ++i)
                if (!timeline->signals[i].target.empty() && timeline->signals[i].operation.empty()) {
                    auto at = context.Push(i);
                    context.Error("a signal with a target needs an operation");
                }
        } else {
            context.Error("unknown member \"{}\"", key);
        }
    }
    // After all members, because an omitted duration depends on both lists.
    timeline->ComputeDuration();
    return timeline;
}

void TimelineAsset::ComputeDuration() {
    // A positive duration from the file stays, even if shorter than the content. Otherwise a last
    // track end of 4 and a last signal at 9.5 give 9.5.
    if (duration > 0.0) return;
    for (const ActivationTrack& t : activationTracks) duration = std::max(duration, t.end);
    for (const Signal& s : signals) duration = std::max(duration, s.time);
}

}  // namespace engine
