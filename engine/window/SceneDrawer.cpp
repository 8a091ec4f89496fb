/*
 * Draws one frame of the scene through the main camera. Draw clears the screen, sets the camera
 * matrices, gathers the drawables, and sets up light and fog. It then resolves each visible
 * renderer to a shape, matrix and colour, sorts these by distance and fills two batches, drawn
 * solid first and see-through second, with the effects last. The order matters because the OpenGL
 * state set at one step carries into the next.
 */
#include "engine/window/SceneDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/window/MeshBatch.h"
#include "engine/window/PrimitiveMesh.h"

namespace engine {
namespace {

const Color kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};

// A main colour in the renderer's property block wins over the shared material, so one object can
// be tinted without touching others that use the material. With neither, the result is light grey.
Color RendererColor(const Renderer& renderer) {
    if (renderer.HasPropertyBlock()) {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        if (block.HasProperty(Material::kMainColor)) return block.GetColor(Material::kMainColor);
    }
    const Material* material = renderer.SharedMaterial();
    if (!material) return kNoMaterial;
    return material->HasProperty(Material::kMainColor) ? material->MainColor() : kNoMaterial;
}

// Unless the camera asks for a solid colour, a skybox shows as one flat colour: the first of its
// tint properties that exists. Without one, the camera's background is used, and without a camera
// a fixed blue.
Color ClearColor(const Camera* camera) {
    if (camera && camera->clearFlags == CameraClearFlags::SolidColor) return camera->backgroundColor;
    if (const Material* sky = RenderSettings::Skybox())
        for (const char* property : {"_SkyTint", "_Tint", "_Color"})
            if (sky->HasProperty(property)) return sky->GetColor(property);
    return camera ? camera->backgroundColor : Color{0.192f, 0.302f, 0.475f, 1.0f};
}

Mat4 ProjectionOf(const Camera& camera, float aspect) {
    // Planes that would give an invalid projection are replaced: near 0 becomes 0.01, and a far
    // plane not beyond near becomes near + 1.
    const float nearPlane = camera.nearClipPlane > 0.0f ? camera.nearClipPlane : 0.01f;
    const float farPlane = camera.farClipPlane > nearPlane ? camera.farClipPlane : nearPlane + 1.0f;
    if (camera.orthographic) {
        // orthographicSize is half the view's height: 5 at an aspect of 0.5625 shows 10 units up
        // and 5.625 across.
        const float h = camera.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(camera.fieldOfView * math::Deg2Rad, aspect, nearPlane, farPlane);
}

/// World to GL eye space: into the camera's frame, then +Z forward becomes -Z forward.
Mat4 ViewOf(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // Read right to left: move the camera to the origin, undo its rotation, mirror Z. A point 5
    // ahead of the camera ends at z = -5.
    return flip * glm::mat4_cast(math::Inverse(t.Rotation())) * glm::translate(Mat4(1.0f), -t.Position());
}

void SetLighting(const Mat4& view, const std::vector<Light*>& lights) {
    const float ambientScale = RenderSettings::AmbientIntensity();
    const Color ambient = RenderSettings::AmbientLight();
    const GLfloat ambientRgba[4] = {ambient.r * ambientScale, ambient.g * ambientScale, ambient.b * ambientScale, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientRgba);
    // The sun set in RenderSettings wins if active; otherwise the first active directional light
    // in the list takes its place.
    const Light* sun = RenderSettings::Sun().Get();
    if (!sun || !sun->IsActiveAndEnabled())
        for (Light* light : lights)
            if (light->IsActiveAndEnabled() && light->lightType == LightType::Directional) {
                sun = light;
                break;
            }
    glEnable(GL_LIGHTING);
    // Makes the vertex colours of the batches act as the material; with lighting on they would
    // otherwise be ignored.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHT0);
    // Without a sun, a soft light from above and behind the viewer keeps the faces apart.
    const Vec3 towardLight = sun ? -sun->GetTransform().Forward() : glm::normalize(Vec3(0.3f, 1.0f, -0.5f));
    const Color colour = sun ? sun->color : Color{0.8f, 0.8f, 0.8f, 1.0f};
    const float intensity = sun ? sun->intensity : 1.0f;
    const GLfloat diffuse[4] = {colour.r * intensity, colour.g * intensity, colour.b * intensity, 1.0f};
    glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms a light position by the model-view matrix current at the call, so the view
    // must be loaded first for a light given in world space. The w of 0 makes it a direction.
    glLoadMatrixf(glm::value_ptr(view));
    const GLfloat position[4] = {towardLight.x, towardLight.y, towardLight.z, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
}

void SetFog() {
    if (!RenderSettings::Fog()) {
        glDisable(GL_FOG);
        return;
    }
    glEnable(GL_FOG);
    const Color c = RenderSettings::FogColor();
    const GLfloat colour[4] = {c.r, c.g, c.b, c.a};
    glFogfv(GL_FOG_COLOR, colour);
    switch (RenderSettings::GetFogMode()) {
        case FogMode::Linear:
            glFogi(GL_FOG_MODE, GL_LINEAR);
            glFogf(GL_FOG_START, RenderSettings::FogStartDistance());
            glFogf(GL_FOG_END, RenderSettings::FogEndDistance());
            break;
        case FogMode::Exponential: glFogi(GL_FOG_MODE, GL_EXP); break;
        case FogMode::ExponentialSquared: glFogi(GL_FOG_MODE, GL_EXP2); break;
    }
    glFogf(GL_FOG_DENSITY, RenderSettings::FogDensity());
}

/// The content sizes its boxes, grounds and balls by their colliders rather than by scale: a primitive on an
/// object with the matching collider takes that collider's centre and size.
void FitToCollider(const SceneObject& object, MeshPlacement& placement) {
    // The collider's values replace the placement from the name table rather than adding to it;
    // without a matching collider the placement stays.
    if (placement.shape == PrimitiveShape::Cube) {
        if (const auto* box = object.GetComponent<BoxCollider>()) {
            placement.offset = box->center;
            placement.scale = box->size;
        }
    } else if (placement.shape == PrimitiveShape::Plane) {
        if (const auto* box = object.GetComponent<BoxCollider>()) {
            placement.offset = box->center + Vec3(0.0f, box->size.y * 0.5f, 0.0f);  // the box's top face
            // The plane mesh is 10 across, hence the division: a box 20 x 1 x 30 centred at y -0.5
            // gives scale (2, 1, 3) and a surface at y 0.
            placement.scale = Vec3(box->size.x / 10.0f, 1.0f, box->size.z / 10.0f);
        }
    } else if (placement.shape == PrimitiveShape::Sphere) {
        if (const auto* ball = object.GetComponent<SphereCollider>()) {
            placement.offset = ball->center;
            placement.scale = Vec3(ball->radius * 2.0f);
        }
    }
}

}  // namespace

void SceneDrawer::WarnTextureOnce(const Renderer& renderer) {
    const Material* material = renderer.SharedMaterial();
    if (!material || material->MainTextureName().empty()) return;
    // insert reports true only for a name not yet in the set, so a texture shared by many objects
    // is logged once, not every frame.
    if (warnedTextures_.insert(material->MainTextureName()).second)
        Log::Warning("window: texture \"{}\" has no pixels to draw; its material's colour shows instead",
                     material->MainTextureName());
}

void SceneDrawer::WarnUnknownMesh(const std::string& name) {
    if (warnedMeshes_.insert(name).second) Log::Warning("window: no shape for mesh \"{}\"; drawn as a cube", name);
}

void SceneDrawer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    const Camera* camera = Camera::Main();
    const Color clear = ClearColor(camera);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the stored matrices keep the values they had before, so hasView_ tells
    // whether they belong to this frame.
    hasView_ = camera != nullptr;
    if (!camera) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    const Mat4 projection = ProjectionOf(*camera, aspect);
    const Mat4 view = ViewOf(*camera);
    viewProjection_ = projection * view;
    view_ = view;
    projection_ = projection;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the Z flip mirrors winding; low-poly shapes are cheap to draw both ways
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_FLAT);
    glEnable(GL_NORMALIZE);
    drawables_.Gather();
    SetLighting(view, drawables_.lights);
    SetFog();

    opaque_.Clear();
    seeThrough_.Clear();
    poses_.Gather(drawables_.animators);
    placed_.clear();
    const Vec3 eye = camera->GetTransform().Position();
    auto addRenderer = [&](const Renderer& renderer, const std::string& meshName) {
        if (!renderer.IsVisible()) return;
        MeshPlacement placement;
        if (!PlacementForMesh(meshName, placement)) WarnUnknownMesh(meshName);
        FitToCollider(renderer.Object(), placement);
        WarnTextureOnce(renderer);
        const Mat4 world = poses_.Posed(renderer.Object(), renderer.GetTransform().LocalToWorld());
        // The offset is applied outside the scale, so it is in the object's own units. The last
        // column then holds the shape's centre, which the sort uses.
        const Mat4 model = glm::scale(glm::translate(world, placement.offset), placement.scale);
        const Color colour = RendererColor(renderer);
        const Vec3 centre(model[3]);
        placed_.push_back({glm::distance(centre, eye), model, colour, placement.shape});
    };
    for (const MeshRenderer* r : drawables_.meshes) addRenderer(*r, r->mesh);
    for (const SkinnedMeshRenderer* r : drawables_.skinnedMeshes) addRenderer(*r, r->mesh);
    // Solid meshes near to far, so the depth test spares the pixels hidden behind them; see-through ones far to
    // near, so each blends over what is behind it.
    std::ranges::sort(placed_, {}, &Placed::distance);
    // Triangles are drawn in the order they were added, so sorting before filling sets the drawing
    // order inside a single call. An alpha of 1 or more counts as solid.
    for (const Placed& p : placed_)
        if (p.colour.a >= 1.0f) opaque_.Add(MeshOf(p.shape), p.model, p.colour);
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        if (it->colour.a < 1.0f) seeThrough_.Add(MeshOf(it->shape), it->model, it->colour);
    glMatrixMode(GL_MODELVIEW);
    // The batches already hold world positions, so the view alone is the model-view matrix.
    glLoadMatrixf(glm::value_ptr(view));
    glDisable(GL_BLEND);
    opaque_.Draw();
    // See-through meshes (water, glass) over the solid ones, without hiding what lies behind them.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    seeThrough_.Draw();
    // glClear obeys the depth mask, so leaving it off would stop the next frame from clearing its
    // depth buffer.
    glDepthMask(GL_TRUE);

    effects_.Draw(view, camera->GetTransform(), drawables_);
    // Switched off so they do not carry over to drawing done later in the same context.
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
