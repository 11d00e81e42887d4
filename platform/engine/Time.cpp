/*
 * Forwards static calls to whichever player loop or engine is current; nothing is stored here.
 * Clock getters work without a loop by returning fixed fallbacks, while the setters demand one
 * through PlayerLoop::Require(). The screen and layer functions read and write the current
 * engine's own fields. Layer and sorting-layer ids are simply positions in the engine's name
 * lists, so the order of those lists must stay stable while ids are held.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace plat {

namespace {
// Null when no loop is current, which is why each getter tests it before use. The fallbacks are
// not uniformly zero: the fixed step is 0.02 and the time scale 1.
PlayerLoop* L() { return PlayerLoop::Current(); }
}  // namespace

float Time::deltaTime() { return L() ? L()->DeltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return L() ? L()->UnscaledDeltaTime() : 0.0f; }
float Time::fixedDeltaTime() { return L() ? L()->FixedDeltaTime() : 0.02f; }
void Time::set_fixedDeltaTime(float step) { PlayerLoop::Require().SetFixedDeltaTime(step); }
float Time::timeScale() { return L() ? L()->TimeScale() : 1.0f; }
void Time::set_timeScale(float scale) { PlayerLoop::Require().SetTimeScale(scale); }
std::int64_t Time::frameCount() { return L() ? L()->FrameCount() : 0; }
double Time::time() { return L() ? L()->Time() : 0.0; }
double Time::unscaledTime() { return L() ? L()->UnscaledTime() : 0.0; }
double Time::realtimeSinceStartup() { return L() ? L()->RealtimeSinceStartup() : 0.0; }
bool Time::inFixedTimeStep() { return L() && L()->InFixedTimeStep(); }

int Screen::width() { return Engine::Current().screenWidth_; }
int Screen::height() { return Engine::Current().screenHeight_; }
void Screen::SetResolution(int width, int height) {
  Engine& e = Engine::Current();
  e.screenWidth_ = width;
  e.screenHeight_ = height;
}
Resolution Screen::currentResolution() { return Engine::Current().resolution_; }
void Screen::set_currentResolution(Resolution resolution) { Engine::Current().resolution_ = resolution; }
ScreenRect Screen::safeArea() { return Engine::Current().safeArea_; }
void Screen::set_safeArea(ScreenRect area) { Engine::Current().safeArea_ = area; }
float Screen::dpi() { return 440.0f; }

int LayerMask::NameToLayer(const std::string& name) {
  const auto& names = Engine::Current().layerNames_;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty name never matches, so it gives -1 rather than the first unnamed slot.
    if (!name.empty() && names[i] == name) return static_cast<int>(i);
  }
  return -1;
}
std::string LayerMask::LayerToName(int layer) {
  const auto& names = Engine::Current().layerNames_;
  if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(layer)];
}
void LayerMask::SetLayerName(int layer, std::string name) {
  auto& names = Engine::Current().layerNames_;
  // An index outside the table is ignored; the table never grows here.
  if (layer >= 0 && layer < static_cast<int>(names.size())) names[static_cast<std::size_t>(layer)] = std::move(name);
}

int SortingLayer::NameToID(const std::string& name) {
  const auto& layers = Engine::Current().sortingLayers_;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == name) return static_cast<int>(i);
  }
  // An unknown name gives the same id as the first layer, so callers cannot tell the two apart.
  return 0;
}
std::string SortingLayer::IDToName(int id) {
  const auto& layers = Engine::Current().sortingLayers_;
  if (id < 0 || id >= static_cast<int>(layers.size())) return {};
  return layers[static_cast<std::size_t>(id)];
}
bool SortingLayer::IsValid(int id) { return id >= 0 && id < static_cast<int>(Engine::Current().sortingLayers_.size()); }
// The id is the new last index: a fourth layer gets 3. Names are not checked for duplicates, and
// NameToID finds the earliest.
int SortingLayer::Add(std::string name) {
  auto& layers = Engine::Current().sortingLayers_;
  layers.push_back(std::move(name));
  return static_cast<int>(layers.size()) - 1;
}

}  // namespace plat
