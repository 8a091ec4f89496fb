/*
 * Lists for each test type the fields, operations and rules that content can reach, and adds the
 * concrete components to an engine's registry. Members left out of a list, such as Clip's plays or
 * Holder's woke, stay plain C++ state. RegisterTestTypes has to run on an engine before it loads
 * content that names these components.
 */
#include "tests/engine/content/TestTypes.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace engine::test {

REFLECT_RECORD(Row, FIELDS(id, object, label));
REFLECT_RECORD(Table, FIELDS(rows, limit));
REFLECT_RECORD(Clip, FIELDS(length), RULES(AtLeast(length, 0)));
REFLECT_RECORD(Stage, FIELDS(stageId), RULES(AtLeast(stageId, 1)));

std::unique_ptr<Clip> Clip::FromJson(const nlohmann::json& json, ReadContext& context) {
    auto clip = std::make_unique<Clip>();
    // Problems go to the context; the clip is returned either way, so a non-null result does not
    // mean the JSON was valid.
    content::ReadValue(*clip, json, context);
    return clip;
}

// Load has two overloads, so its name alone is ambiguous; the signature picks the one taking a
// string.
REFLECT_COMPONENT(Counter, FIELDS(calls, total), OPERATIONS(Bump, Add, Scale, Toggle, SetText, Give, Twice, SetMode),
                  OPERATION_AS(Load, void (Self::*)(const std::string&)));

REFLECT_COMPONENT(Holder, FIELDS(flag, count, small, speed, precise, label, mode, unnamed, size, offset, turn, tint,
                                 mask, spawn, clip, target, anchor, counter, anything, targets, rows, table, pair,
                                 maybe, onUse, secret_));

REFLECT_COMPONENT(Shape, FIELDS(isTrigger), OPERATIONS(Ping));
REFLECT_COMPONENT(Box, REFLECT_BASE(Shape), FIELDS(size, face));
REFLECT_COMPONENT(Marker);
REFLECT_COMPONENT(Ruled, FIELDS(id, speed, ratio, count, angle, prices, limit, stages, reach, plain),
                  RULES(AtLeast(id, 1), Above(speed, 0), Between(ratio, 0, 1), AtMost(count, 10), Below(angle, 180),
                        AtLeast(prices, 0), AtLeast(limit, 0), NonEmpty(stages), MayBeInfinite(reach)));

void RegisterTestTypes(Engine& engine) {
    engine.Registry().Add<Counter>();
    engine.Registry().Add<Holder>();
    // Shape is not registered itself; Box brings in its field and Ping through REFLECT_BASE.
    engine.Registry().Add<Box>();
    engine.Registry().Add<Marker>();
    engine.Registry().Add<Ruled>();
}

}  // namespace engine::test
