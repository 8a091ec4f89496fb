#pragma once
// Small reflected types for the content tests: a component with a field of every supported kind, a component with
// operations, records, an enum and an asset type.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/LayerMask.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Engine;
class ReadContext;
}  // namespace engine

namespace engine::test {

enum class Mode { Casual, Story, Waves };
REFLECT_ENUM(Mode, Casual, Story, Waves);
enum class Unnamed { Zero, One };

struct Row {
    SOAK_RECORD(Row)
    int id = 0;
    Ref<SceneObject> object;
    std::string label = "row";
};

struct Table {
    SOAK_RECORD(Table)
    std::vector<Row> rows;
    std::optional<float> limit;
};

/// A data asset read as a record.
struct Clip {
    SOAK_RECORD(Clip)
    static constexpr std::string_view kAssetKind = "testclip";
    static std::unique_ptr<Clip> FromJson(const nlohmann::json& json, ReadContext& context);
    float length = 0.0f;
    int plays = 0;  ///< changed at run time by tests (shared data asset)
};

class Counter final : public Component {
    SOAK_COMPONENT(Counter)
public:
    int calls = 0;
    int total = 0;
    float scale = 1.0f;
    bool flag = false;
    std::string text;
    Ref<SceneObject> given;

    void Bump() { ++calls; }
    void Add(int n) { total += n; }
    void Scale(float f) { scale = f; }
    void Toggle(bool b) { flag = b; }
    void SetText(std::string_view s) { text = s; }
    void Load(const std::string& name) { text = "load:" + name; }
    void Load(int index) { total = index; }
    void Give(Ref<SceneObject> object) { given = object; }
    int Twice() const { return 2 * calls; }
    void SetMode(Mode m) { total = static_cast<int>(m); }
};

class Holder final : public Component {
    SOAK_COMPONENT(Holder)
public:
    bool flag = false;
    int count = 3;
    unsigned char small = 0;
    float speed = 1.0f;
    double precise = 0.0;
    std::string label;
    Mode mode = Mode::Casual;
    Unnamed unnamed = Unnamed::Zero;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint;
    LayerMask mask;
    TemplateRef spawn;
    AssetRef<Clip> clip;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<Counter> counter;
    Ref<EngineObject> anything;
    std::vector<Ref<SceneObject>> targets;
    std::vector<Row> rows;
    Table table;
    std::array<int, 2> pair{0, 0};
    std::optional<int> maybe;
    BoundEvent onUse;

    int woke = 0;  ///< not reflected: what the lifecycle did to this copy
    int enables = 0;
    static inline int wakesEverywhere = 0;
    int Secret() const { return secret_; }

protected:
    void OnWake() override {
        ++woke;
        ++wakesEverywhere;
    }
    void OnEnable() override { ++enables; }

private:
    int secret_ = 0;
};

/// A reflected base whose fields and operations a derived type takes over with REFLECT_BASE.
class Shape : public Component {
    SOAK_COMPONENT(Shape)
public:
    bool isTrigger = false;
    int pings = 0;
    void Ping() { ++pings; }
};

class Box final : public Shape {
    SOAK_COMPONENT(Box)
public:
    /// An enum nested in a class, named at namespace scope below.
    enum class Face { Front, Back };
    Vec3 size{1.0f};
    Face face = Face::Front;
};
REFLECT_ENUM(Box::Face, Front, Back);

/// A row whose id has a rule.
struct Stage {
    SOAK_RECORD(Stage)
    int stageId = 1;
};

/// Fields held to rules: each default keeps its rule.
class Ruled final : public Component {
    SOAK_COMPONENT(Ruled)
public:
    int id = 1;                  ///< [>= 1]
    float speed = 2.0f;          ///< [> 0]
    double ratio = 0.5;          ///< [0, 1]
    unsigned count = 3;          ///< [<= 10]
    float angle = 90.0f;         ///< [< 180]
    std::vector<int> prices{5};  ///< each [>= 0]
    std::optional<float> limit;  ///< [>= 0] when given
    std::vector<Stage> stages;   ///< non-empty
    float reach = 1.0f;          ///< may be infinite
    float plain = 0.0f;          ///< no rule: finite
};

/// Reflected with no fields and no operations.
class Marker final : public Component {
    SOAK_COMPONENT(Marker)
};

/// Not reflected: Instantiate cannot copy it.
class Opaque final : public Component {};

void RegisterTestTypes(Engine& engine);

}  // namespace engine::test
