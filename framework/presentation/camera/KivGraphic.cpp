/*
 * Static access to the default camera and light, plus a tangent builder for meshes. Constructing a
 * KivGraphic binds the two providers to process-wide slots, and the static calls reach them
 * through those slots until Dispose unbinds them. The setters do nothing when there is no default
 * camera or light.
 */
#include "framework/presentation/camera/KivGraphic.h"

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"

#include "platform/engine/GameObject.h"

namespace kiv {

namespace {

FacadeSlot<CameraProvider> g_cameras{"KivGraphic.CameraProvider"};
FacadeSlot<LightProvider> g_lights{"KivGraphic.LightProvider"};

std::shared_ptr<KivCamera> DefaultCamera() {
  auto provider = KivGraphic::Cameras();
  return provider ? provider->GetDefaultCamera() : nullptr;
}

std::shared_ptr<KivLight> DefaultLight() {
  auto provider = KivGraphic::Lights();
  return provider ? provider->GetDefaultLight() : nullptr;
}

}  // namespace

KivGraphic::KivGraphic(const std::shared_ptr<CameraProvider>& cameraProvider,
                       const std::shared_ptr<LightProvider>& lightProvider) {
  g_cameras.Bind(cameraProvider, this);
  g_lights.Bind(lightProvider, this);
}

// Dispose may already have been called by hand, so it can run twice for one object.
KivGraphic::~KivGraphic() { Dispose(); }

void KivGraphic::Dispose() {
  g_cameras.Unbind(this);
  g_lights.Unbind(this);
}

std::shared_ptr<CameraProvider> KivGraphic::Cameras() noexcept { return g_cameras.Get(); }

std::shared_ptr<LightProvider> KivGraphic::Lights() noexcept { return g_lights.Get(); }

void KivGraphic::SetEnableCamera(bool enable) {
  auto camera = DefaultCamera();
  if (!camera) return;
  camera->gameObject().SetActive(enable);
  // Reset also switches the engine camera to a solid-colour clear, so enabling overrides a clear
  // mode set before; disabling leaves it alone.
  if (enable) camera->Reset();
}

void KivGraphic::SetPostProcessEnable(bool enable) {
  auto camera = DefaultCamera();
  if (!camera) return;
  camera->SetPostProcessEnable(enable);
  // Turning post-processing on also activates the camera's object through Reset; turning it off
  // does not hide it.
  if (enable) camera->Reset();
}

void KivGraphic::SetCameraBgColor(const plat::Color& color) {
  if (auto camera = DefaultCamera()) {
    if (auto engine = camera->EngineCamera()) engine->set_backgroundColor(color);
  }
}

plat::Color KivGraphic::GetCameraBgColor() {
  if (auto camera = DefaultCamera()) {
    if (auto engine = camera->EngineCamera()) return engine->backgroundColor();
  }
  // Opaque white stands in when there is no default camera or it has no engine camera.
  return plat::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

std::shared_ptr<plat::Camera> KivGraphic::GetEngineCamera() {
  auto camera = DefaultCamera();
  // Only a missing default camera throws; a default camera without an engine camera still returns
  // null, so callers must check.
  if (!camera) throw std::logic_error("KivGraphic: there is no default camera");
  return camera->EngineCamera();
}

void KivGraphic::SetEnableLight(bool enable) {
  auto light = DefaultLight();
  if (!light) return;
  light->gameObject().SetActive(enable);
  if (enable) light->Reset();
}

// Sums a per-triangle direction at the vertices, then makes it perpendicular to the normal. The
// results are built in a local vector and moved into the mesh at the end, so a bad index throws
// with the old tangents intact.
void KivGraphic::SolveTangent(plat::Mesh& mesh) {
  const std::size_t n = mesh.vertices.size();
  std::vector<glm::vec3> a(n, glm::vec3(0.0f));
  std::vector<glm::vec3> b(n, glm::vec3(0.0f));
  std::vector<glm::vec4> tangents(n, glm::vec4(0.0f));
  const auto& v = mesh.vertices;
  const auto& uv = mesh.uv;
  const auto& tri = mesh.triangles;
  const auto valid = [&](std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < n && static_cast<std::size_t>(i) < uv.size();
  };
  // Leftover indices that do not fill a triangle are ignored: with 7 indices, t takes the values 0
  // and 3.
  for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
    const std::int32_t i1 = tri[t], i2 = tri[t + 1], i3 = tri[t + 2];
    if (!valid(i1) || !valid(i2) || !valid(i3)) throw std::out_of_range("SolveTangent: index outside the mesh");
    const glm::vec3 e1 = v[i2] - v[i1];
    const glm::vec3 e2 = v[i3] - v[i1];
    const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
    const float t1 = uv[i2].y - uv[i1].y, t2 = uv[i3].y - uv[i1].y;
    const float r = 1.0f / (s1 * t2 - s2 * t1);
    // Inverts the UV edge matrix, so that e1 = sdir * s1 + tdir * t1. With UV edges (1, 0) and (0,
    // 1), r is 1, sdir is e1 and tdir is e2.
    const glm::vec3 sdir = (e1 * t2 - e2 * t1) * r;
    const glm::vec3 tdir = (e2 * s1 - e1 * s2) * r;
    for (const std::int32_t i : {i1, i2, i3}) {
      a[i] += sdir;
      b[i] += tdir;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // A vertex without a normal of its own uses +z.
    glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 t = b[i];
    // Ortho-normalise: n normalised, t made perpendicular to n and normalised.
    const float nl = glm::length(normal);
    if (nl > 0.0f) normal /= nl;
    // With normal (0, 0, 1) and t (1, 0, 1) the dot product is 1, which leaves (1, 0, 0).
    t = t - normal * glm::dot(normal, t);
    const float tl = glm::length(t);
    // A vertex that no triangle uses still has a zero vector here, and dividing it by its length
    // would give NaN.
    if (tl > 0.0f) t /= tl;
    const float w = glm::dot(glm::cross(normal, t), b[i]) < 0.0f ? -1.0f : 1.0f;
    tangents[i] = glm::vec4(-t.x, t.y, t.z, w);
  }
  mesh.tangents = std::move(tangents);
}

}  // namespace kiv
