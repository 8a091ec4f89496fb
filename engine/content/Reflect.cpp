/*
 * Turns parsed JSON into typed field values and reports bad content through the ReadContext.
 * ReadFields takes a whole object: it looks up each member in the TypeInfo and calls that field's
 * reader, which for the basic types comes back to the readers here. References go through
 * ResolveRef, which depends on the context's finder, and ReadBoundEvent builds on it to bind
 * operations by name. CopyFields and CopyBoundEvent serve cloning, where handles pass through a
 * CloneMap. The position in the document lives in the context, so a pushed step must stay in a
 * named variable while errors should carry it.
 */
#include "engine/content/Reflect.h"

#include <cmath>
#include <exception>

#include "engine/content/PrototypeWarmup.h"
#include "engine/core/Engine.h"

namespace engine::content::detail {
namespace {

using nlohmann::json;

/// A short rendering of a JSON value for error messages.
std::string Shown(const json& value) {
    std::string text = value.dump();
    // Text over 40 bytes is cut to 37 plus three dots, so a long value cannot swamp the message.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The words carry their article because they are placed straight after "got" in a message.
std::string_view TypeWord(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

// Each wording fits the sentence "needs ... argument", e.g. "needs a true/false argument".
std::string_view ArgKindWord(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no";
        case ArgKind::Bool: return "a true/false";
        case ArgKind::Int: return "a whole-number";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a text";
        case ArgKind::Object: return "an object reference";
    }
    return "an";
}

// The name must equal TypeName() exactly. With several matches the first in component order wins,
// and components already being destroyed are passed over.
Component* FindComponentNamed(const SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.Components())
        if (c && !c->IsDestroying() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

/// Reads a bound call's argument as the operation's argument kind.
bool ReadArgument(const json& value, ReadContext& context, ArgKind kind, OperationArg& out) {
    // On failure the error is already reported and `out` keeps its old value; for ArgKind::None it
    // is left alone as well.
    switch (kind) {
        case ArgKind::None: return true;
        case ArgKind::Bool: {
            bool v = false;
            if (!ReadBool(value, context, v)) return false;
            out = v;
            return true;
        }
        case ArgKind::Int: {
            long long v = 0;
            // Whole numbers travel in the argument as int, so int's range applies whatever integer
            // or enum type the operation takes: 3000000000 is reported here.
            if (!ReadInteger(value, context, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
                return false;
            out = static_cast<int>(v);
            return true;
        }
        case ArgKind::Float: {
            double v = 0.0;
            if (!ReadNumber(value, context, v) || !CheckFinite(v, std::numeric_limits<float>::max(), value, context))
                return false;
            // With infinite numbers allowed, CheckFinite lets 1e39 through and ToFloating makes it
            // infinity, where a plain cast would be undefined.
            out = ToFloating<float>(v);
            return true;
        }
        case ArgKind::String: {
            std::string v;
            if (!ReadString(value, context, v)) return false;
            out = std::move(v);
            return true;
        }
        case ArgKind::Object: {
            RefTarget target;
            if (!ResolveRef(value, context, target)) return false;
            // A null or empty reference resolves successfully with both pointers null, so the
            // argument then holds a Ref made from a null object pointer.
            out = target.component ? Ref<EngineObject>(target.component) : Ref<EngineObject>(target.object);
            return true;
        }
    }
    return false;
}

}  // namespace

void ReportWrongType(ReadContext& context, const json& value, std::string_view expected) {
    // Arrays and objects are named by kind alone, since their contents would be long and cut off
    // anyway; a scalar is quoted, as in: expected a whole number, got a string ("abc").
    if (value.is_null() || value.is_array() || value.is_object())
        context.Error("expected {}, got {}", expected, TypeWord(value));
    else
        context.Error("expected {}, got {} ({})", expected, TypeWord(value), Shown(value));
}

// Nothing is converted: 1, 0 and "true" are all errors.
bool ReadBool(const json& value, ReadContext& context, bool& out) {
    if (!value.is_boolean()) return ReportWrongType(context, value, "true or false"), false;
    out = value.get<bool>();
    return true;
}

bool ReadInteger(const json& value, ReadContext& context, long long min, long long max, long long& out) {
    long long v = 0;
    // The unsigned test has to come first, because is_number_integer() is true for unsigned values
    // too and reading a huge one as signed would change it.
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        // Compared before the cast: a value above long long's maximum would wrap to a negative
        // number and could then pass the range check below.
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            context.Error("{} is out of range [{}, {}]", u, min, max);
            return false;
        }
        v = static_cast<long long>(u);
    } else if (value.is_number_integer()) {
        v = value.get<long long>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 is accepted as 3, while 3.5 is refused. The 9.0e18 limit sits just under long long's
        // maximum of about 9.22e18, so the cast below is always defined.
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e18) {
            context.Error("expected a whole number, got {}", Shown(value));
            return false;
        }
        v = static_cast<long long>(d);
    } else {
        return ReportWrongType(context, value, "a whole number"), false;
    }
    if (v < min || v > max) {
        context.Error("{} is out of range [{}, {}]", v, min, max);
        return false;
    }
    out = v;
    return true;
}

// No range is checked here, because the limit depends on the type that will hold the number;
// callers follow up with CheckFinite.
bool ReadNumber(const json& value, ReadContext& context, double& out) {
    if (!value.is_number()) return ReportWrongType(context, value, "a number"), false;
    out = value.get<double>();
    return true;
}

// `largest` is the limit of the destination type, so 1e39 is finite as a double yet fails against
// float's maximum of about 3.4e38. Once the context allows infinite numbers, everything passes.
// `json` serves the message, which shows the number as JSON renders it.
bool CheckFinite(double value, double largest, const json& json, ReadContext& context) {
    if ((std::isfinite(value) && std::fabs(value) <= largest) || !context.FiniteNumbersOnly()) return true;
    context.Error("{} is too large for this field (finite numbers only)", Shown(json));
    return false;
}

bool ReadString(const json& value, ReadContext& context, std::string& out) {
    if (!value.is_string()) return ReportWrongType(context, value, "a text"), false;
    out = value.get<std::string>();
    return true;
}

// `out` must have room for `count` floats. A wrong length is reported with the length found.
bool ReadFloats(const json& value, ReadContext& context, float* out, int count) {
    const std::string expected = "an array of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count))
        return ReportWrongType(
                   context, value,
                   value.is_array() ? expected + " (it has " + std::to_string(value.size()) + ")" : expected),
               false;
    // The whole array is checked before anything is written, so a failure leaves `out` untouched.
    // [1, "x", 3] is reported at segment 1 and reading stops there.
    for (int i = 0; i < count; ++i) {
        auto step = context.Push(static_cast<std::size_t>(i));
        if (!value[i].is_number()) return ReportWrongType(context, value[i], "a number"), false;
        if (!CheckFinite(value[i].get<double>(), std::numeric_limits<float>::max(), value[i], context)) return false;
    }
    for (int i = 0; i < count; ++i) out[i] = ToFloating<float>(value[i].get<double>());
    return true;
}

bool ReadQuat(const json& value, ReadContext& context, Quat& out) {
    float euler[3];
    // ReadFloats would refuse a wrong length too, but its message would not say that angles in
    // degrees are wanted.
    if (!value.is_array() || value.size() != 3)
        return ReportWrongType(context, value, "Euler angles in degrees [x, y, z]"), false;
    if (!ReadFloats(value, context, euler, 3)) return false;
    out = math::Euler(Vec3{euler[0], euler[1], euler[2]});
    return true;
}

bool ReadColor(const json& value, ReadContext& context, Color& out) {
    if (value.is_string()) {
        const auto parsed = Color::FromHex(value.get<std::string>());
        if (!parsed) {
            context.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got {}", Shown(value));
            return false;
        }
        out = *parsed;
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // The alpha of 1 stays in place when three numbers are given: [0.2, 0.4, 0.6] is opaque.
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!ReadFloats(value, context, c, static_cast<int>(value.size()))) return false;
        out = Color{c[0], c[1], c[2], c[3]};
        return true;
    }
    return ReportWrongType(context, value, "a colour [r, g, b(, a)] or \"#RRGGBB[AA]\""), false;
}

bool ReadLayerMask(const json& value, ReadContext& context, LayerMask& out) {
    if (value.is_number()) {
        long long bits = 0;
        // The range spans both int and unsigned, so a 32-bit mask can be written either way: -1
        // and 4294967295 both set all the bits.
        if (!ReadInteger(value, context, std::numeric_limits<int>::min(), std::numeric_limits<unsigned>::max(), bits))
            return false;
        out = LayerMask(static_cast<int>(static_cast<unsigned>(bits)));
        return true;
    }
    if (value.is_array()) {
        LayerMask mask;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto step = context.Push(i);
            long long layer = 0;
            // The limit of 31 also keeps the shift below within the 32 bits of an unsigned.
            if (!ReadInteger(value[i], context, 0, 31, layer)) return false;
            // Layers 0 and 2 add 1 and 4, giving 5. A layer listed twice changes nothing, since
            // bits are combined with OR.
            mask.bits |= 1u << layer;
        }
        // Stored after the loop, so one bad layer leaves the field's earlier mask whole.
        out = mask;
        return true;
    }
    return ReportWrongType(context, value, "a layer mask (bits, or an array of layers 0..31)"), false;
}

bool ReadEnum(const json& value, ReadContext& context, const EnumInfo* info, long long& out) {
    if (value.is_number()) {
        // Any number within int's range is taken as it is, without being compared with the named
        // values, so this works for enums with no EnumInfo too.
        return ReadInteger(value, context, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out);
    }
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // Without an EnumInfo there is nothing to look the name up in, so only the numeric form
        // can be read.
        if (!info) {
            context.Error("this enum has no value names; write its number instead of \"{}\"", name);
            return false;
        }
        if (auto v = info->ValueOf(name)) {
            out = *v;
            return true;
        }
        // Lists the accepted names, separated by commas, so that a misspelling can be corrected
        // from the message alone.
        std::string names;
        for (const auto& [n, v] : info->values) names += (names.empty() ? "" : ", ") + n;
        context.Error("unknown {} value \"{}\" (one of {})", info->typeName, name, names);
        return false;
    }
    return ReportWrongType(context, value, info ? "a number or a value name of " + info->typeName : "a number"), false;
}

bool ReadTemplateRef(const json& value, ReadContext& context, TemplateRef& out) {
    // Null and "" both mean no template and clear the field; this is a success, not an error.
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        out = TemplateRef();
        return true;
    }
    if (!value.is_string()) return ReportWrongType(context, value, "\"template:<name>\""), false;
    const std::string& text = value.get_ref<const std::string&>();
    constexpr std::string_view prefix = "template:";
    // Searching backwards from position 0 tests the start of the text alone. A bare "template:" is
    // refused, since no template is written as null or "".
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) {
        context.Error("expected \"template:<name>\", got \"{}\"", text);
        return false;
    }
    std::string name = text.substr(prefix.size());
    if (!context.Assets().HasTemplate(name)) {
        context.Error("unknown template \"{}\"", name);
        return false;
    }
    // Noted after the existence check, so unknown names are not queued for building, and before
    // `name` is moved from on the next line.
    NoteTemplateReference(context.GetEngine(), name);
    out = TemplateRef(std::move(name));
    return true;
}

// Whether the asset exists is left to the caller: ReadValue checks the registry, reports through
// ReportUnknownAsset, and loads the asset.
bool ReadAssetName(const json& value, ReadContext& context, std::string_view kind, std::string& out) {
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
        out.clear();
        return true;
    }
    const std::string expected = "\"" + std::string(kind) + ":<name>\"";
    if (!value.is_string()) return ReportWrongType(context, value, expected), false;
    const std::string& text = value.get_ref<const std::string&>();
    // The length test comes first, which keeps text[kind.size()] inside the string. For kind
    // "clip", "clip:splash" gives "splash", while "clip:" has 5 characters, not more than 4 + 1,
    // and is refused.
    if (text.size() <= kind.size() + 1 || text.compare(0, kind.size(), kind) != 0 || text[kind.size()] != ':') {
        context.Error("expected {}, got \"{}\"", expected, text);
        return false;
    }
    out = text.substr(kind.size() + 1);
    return true;
}

void ReportUnknownAsset(ReadContext& context, std::string_view kind, std::string_view name) {
    context.Error("unknown {} \"{}\"", kind, name);
}

bool ResolveRef(const json& value, ReadContext& context, RefTarget& out) {
    // Cleared first so nothing from an earlier use survives. After a failure `out` may still be
    // partly filled, so callers must test the result before using it.
    out = RefTarget{};
    if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) return true;
    if (!value.is_string()) return ReportWrongType(context, value, "an object reference \"@/Path\""), false;
    const std::string& text = value.get_ref<const std::string&>();
    out.text = text;
    if (text.rfind("@/", 0) != 0) {
        context.Error("expected an object reference \"@/Path\" or \"@/Path:Type\", got \"{}\"", text);
        return false;
    }
    // Drops the "@" but keeps the slash: "@/Root/Child:Door" becomes "/Root/Child:Door", then
    // splits into "/Root/Child" and "Door".
    std::string_view path = std::string_view(text).substr(1);
    std::string_view typeName;
    const size_t colon = path.rfind(':');
    const size_t slash = path.rfind('/');
    // A colon counts as the type separator only after the last slash, so in "@/A:B/C" it belongs
    // to an object's name. The path starts with a slash, so `slash` is always a valid position.
    if (colon != std::string_view::npos && colon > slash) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    // Tested after the null case, so content read without a finder can still leave a reference
    // empty.
    if (!context.CanFindObjects()) {
        context.Error("object references cannot be used here (\"{}\")", text);
        return false;
    }
    // The finder may report its own, more exact reason. Comparing the counts shows whether it did
    // and avoids a second error for the same reference.
    const int errorsBefore = context.ErrorCount();
    SceneObject* object = context.FindObject(path);
    if (!object) {
        if (context.ErrorCount() == errorsBefore) context.Error("no object at \"@{}\"", path);
        return false;
    }
    out.object = object;
    if (!typeName.empty()) {
        out.component = FindComponentNamed(*object, typeName);
        if (!out.component) {
            // Separates a misspelt type from a real one the object lacks. "Transform" is exempt
            // from the registry lookup, so it gets the second message.
            if (typeName != "Transform" && !context.GetEngine().Registry().Find(typeName))
                context.Error("unknown component type \"{}\" in \"{}\"", typeName, text);
            else
                context.Error("no {} on \"@{}\"", typeName, path);
            return false;
        }
    }
    return true;
}

// `target.component` must be set, as both messages read its type; ReadRef calls this only when the
// reference named a component.
void ReportRefMismatch(ReadContext& context, const RefTarget& target, std::string_view expected) {
    if (expected == "object")
        context.Error("\"{}\" names a {}; this field takes an object (write \"@{}\")", target.text,
                      target.component->TypeName(), target.object->Path());
    else
        context.Error("\"{}\" is a {}, not a {}", target.text, target.component->TypeName(), expected);
}

// For references without a ":Type" part, where the object was found but had no component of the
// field's type.
void ReportMissingComponent(ReadContext& context, const RefTarget& target, std::string_view expected) {
    context.Error("no {} on \"{}\"", expected, target.text);
}

// Bad entries are reported and dropped while the good ones are kept, in order. A value that is
// neither null nor an array leaves the event as it was.
void ReadBoundEvent(BoundEvent& out, const json& value, ReadContext& context) {
    if (value.is_null()) {
        out.calls.clear();
        return;
    }
    if (!value.is_array()) return ReportWrongType(context, value, "an array of bound calls");
    std::vector<BoundCall> calls;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto step = context.Push(i);
        const json& entry = value[i];
        if (!entry.is_object()) {
            ReportWrongType(context, entry, "a bound call {\"target\", \"operation\", \"argument\"?}");
            continue;
        }
        bool ok = true;
        // All unknown members are reported, and reading goes on afterwards, so one load shows
        // every structural mistake in the entry.
        for (const auto& [key, member] : entry.items()) {
            if (key != "target" && key != "operation" && key != "argument" && key != "dynamic") {
                auto inner = context.Push(key);
                context.Error("unknown member \"{}\" of a bound call", key);
                ok = false;
            }
        }
        BoundCall call;
        RefTarget target;
        {
            // The enclosing braces end this step before the next one is pushed; otherwise an
            // operation's error would be placed under ".../target/operation".
            auto inner = context.Push("target");
            if (!entry.contains("target") || entry["target"].is_null()) {
                context.Error("a bound call needs a target \"@/Path[:Type]\"");
                ok = false;
            } else if (!ResolveRef(entry["target"], context, target)) {
                ok = false;
            }
        }
        {
            auto inner = context.Push("operation");
            if (!entry.contains("operation") || !ReadString(entry["operation"], context, call.operation)) {
                // ReadString has already reported an operation of the wrong type, so only a
                // missing one needs a message here.
                if (!entry.contains("operation")) context.Error("a bound call needs an operation");
                ok = false;
            }
        }
        if (entry.contains("dynamic")) {
            auto inner = context.Push("dynamic");
            if (!ReadBool(entry["dynamic"], context, call.dynamicArgument)) ok = false;
        }
        // From here on the operation is looked up on the target, which makes sense only if both
        // were read without error.
        if (!ok) continue;

        ArgKind kind = ArgKind::None;
        if (target.component) {
            // The operation's declared argument kind decides how "argument" is read further down,
            // so this lookup must come first.
            const OperationInfo* op = target.component->GetType().FindOperation(call.operation);
            if (!op) {
                auto inner = context.Push("operation");
                context.Error("unknown operation \"{}\" of {}", call.operation, target.component->TypeName());
                continue;
            }
            kind = op->argKind;
            call.target = Ref<EngineObject>(target.component);
        } else {
            // For a plain object the operations are matched here by name instead of through a
            // TypeInfo. "Destroy" needs no branch of its own, because `kind` already says it takes
            // no argument.
            if (call.operation == "SetActive") {
                kind = ArgKind::Bool;
            } else if (call.operation != "Destroy") {
                auto inner = context.Push("operation");
                context.Error(
                    "unknown operation \"{}\" of an object (SetActive or Destroy; name a component with "
                    "\"@/Path:Type\")",
                    call.operation);
                continue;
            }
            call.target = Ref<EngineObject>(target.object);
        }

        if (entry.contains("argument")) {
            auto inner = context.Push("argument");
            // Being present is enough to fail: even "argument": null is an error for "Destroy".
            if (kind == ArgKind::None) {
                context.Error("\"{}\" takes no argument", call.operation);
                continue;
            }
            if (!ReadArgument(entry["argument"], context, kind, call.argument)) continue;
        } else if (kind != ArgKind::None && !call.dynamicArgument) {
            // Reached when the argument is missing and the call is not marked dynamic. A dynamic
            // call may omit it and keeps the default value; if it gives one, that is still read
            // and checked above.
            context.Error("\"{}\" needs {} argument", call.operation, ArgKindWord(kind));
            continue;
        }
        calls.push_back(std::move(call));
    }
    // Replaces the whole list, so calls held before are not merged with those read.
    out.calls = std::move(calls);
}

void CopyBoundEvent(BoundEvent& target, const BoundEvent& source, const CloneMap& map) {
    // The plain copy brings over names, flags and simple arguments, but its handles still refer to
    // the source's objects until the loop remaps them.
    target.calls = source.calls;
    for (BoundCall& call : target.calls) {
        call.target = map.Remap(call.target);
        // get_if gives null for the other argument kinds, so numbers and texts stay as copied.
        if (auto* object = std::get_if<Ref<EngineObject>>(&call.argument)) *object = map.Remap(*object);
    }
}

// Fields the JSON does not mention are not touched and keep their values. nlohmann::json holds
// members sorted by key, so fields are read in that order and not the file's; a field's reader
// must not count on another having run before it.
void ReadFields(const TypeInfo& type, void* instance, const json& value, ReadContext& context,
                std::initializer_list<std::string_view> skip) {
    if (!value.is_object()) return ReportWrongType(context, value, "an object of " + type.name + " fields");
    for (const auto& [key, member] : value.items()) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || key == s;
        if (skipped) continue;
        // Pushed before the lookup so that an unknown field is reported at its own path.
        auto step = context.Push(key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            context.Error("unknown field \"{}\" of {}", key, type.name);
            continue;
        }
        try {
            field->read(instance, member, context);
        } catch (const std::exception& e) {
            // An exception from a field's reader becomes an ordinary error and the remaining
            // members are still read. Unwinding has popped any deeper steps by now, so the path is
            // that of the field.
            context.Error("cannot read {}: {}", key, e.what());
        }
    }
}

// `target` and `source` must both be instances of `type`. A field without a copy function is
// skipped and keeps the target's value.
void CopyFields(const TypeInfo& type, void* target, const void* source, const CloneMap& map) {
    for (const FieldInfo& field : type.fields)
        if (field.copy) field.copy(target, source, map);
}

}  // namespace engine::content::detail
