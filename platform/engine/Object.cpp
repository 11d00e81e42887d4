/*
 * Gives objects their ids and carries out their destruction. Destroy queues an object with the
 * current engine, or goes straight to DestroyImmediate when there is none, which hands scene
 * objects and owned components to GameObject and marks the rest itself. MarkDestroyed cancels the
 * token, which exists only once someone has asked for it.
 */
#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace plat {

namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++g_nextInstanceId) {}

Object::Object(const Object& other, int /*cloneTag*/) : name_(other.name_), instanceId_(++g_nextInstanceId) {}

Object::~Object() {
  // An exception leaving a destructor would end the program, so it is reported instead.
  if (destroyCts_ && !destroyCts_->IsCancellationRequested()) {
    try {
      destroyCts_->Cancel();
    } catch (...) {
      Engine::ReportException(std::current_exception());
    }
  }
}

CancellationToken Object::GetCancellationTokenOnDestroy() {
  if (!destroyCts_) {
    destroyCts_ = std::make_unique<CancellationTokenSource>();
    // A token first requested after destruction comes back already cancelled.
    if (destroyed_) destroyCts_->Cancel();
  }
  return destroyCts_->Token();
}

void Object::MarkDestroyed() {
  if (destroyed_) return;
  // Set before Cancel, so that code run by the cancellation sees a destroyed object and a nested
  // call returns early.
  destroyed_ = true;
  destroyPending_ = true;
  if (destroyCts_) {
    try {
      destroyCts_->Cancel();
    } catch (...) {
      Engine::ReportException(std::current_exception());
    }
  }
}

void Object::Destroy(Object* object) {
  if (!object || object->destroyed_ || object->destroyPending_) return;
  if (Engine* engine = Engine::CurrentOrNull()) {
    object->destroyPending_ = true;
    engine->QueueDestroy(object);
  } else {
    DestroyImmediate(object);
  }
}

void Object::DestroyImmediate(Object* object) {
  // A pending object passes this test, so one queued by Destroy can still be destroyed at once.
  if (!object || object->destroyed_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->DestroyNow();
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (GameObject* owner = component->gameObjectOrNull()) {
      owner->DestroyComponent(component);
    } else {
      object->MarkDestroyed();
    }
  } else {
    object->MarkDestroyed();
  }
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive() || object->IsTemplate()) return;
  // A child brings its whole tree along, because the move is made on the root.
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  Scene* from = root->scene();
  Scene& to = Engine::Current().scenes().DontDestroyOnLoadScene();
  if (!from || from == &to) return;
  auto strong = from->RemoveRoot(root);
  root->scene_ = &to;
  to.AddRoot(std::move(strong));
}

}  // namespace plat
