/*
 * Computes and follows the step lists that let a component link be found again in a copied object
 * tree. ObjectPathBetween writes steps as ".." and "#n", and FollowObjectPath replays them from
 * the copy's object; paths written as text enter through SplitObjectPath.
 */
#include "framework/ui/base/ComponentLink.h"

#include <algorithm>
#include <charconv>

namespace kiv::detail {

// An empty path yields the start object itself, and climbing above the root yields null.
plat::GameObject* FollowObjectPath(plat::GameObject* from, const std::vector<std::string>& path) {
  plat::GameObject* current = from;
  for (const std::string& step : path) {
    if (!current) return nullptr;
    if (step == "..") {
      current = current->parent();
      continue;
    }
    const auto& children = current->children();
    if (step.size() > 1 && step[0] == '#') {
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
      // The whole rest of the step must be a number within range: "#2a" stops parsing at "a" and
      // gives null.
      if (error != std::errc{} || end != step.data() + step.size() || index >= children.size()) return nullptr;
      current = children[index].get();
      continue;
    }
    const auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->name() == step; });
    current = it == children.end() ? nullptr : it->get();
  }
  return current;
}

// Example: from is B under A, and to is D, child 0 of C, which is child 1 of A. The chain from B
// is B, A; climbing from D collects D, C and meets A at position 1, giving "..", "#1", "#0". Equal
// objects give an empty path, which differs from no result.
std::optional<std::vector<std::string>> ObjectPathBetween(const plat::GameObject& from, const plat::GameObject& to) {
  std::vector<const plat::GameObject*> fromChain;
  for (const plat::GameObject* o = &from; o; o = o->parent()) fromChain.push_back(o);
  std::vector<const plat::GameObject*> down;
  for (const plat::GameObject* o = &to; o; o = o->parent()) {
    const auto it = std::find(fromChain.begin(), fromChain.end(), o);
    if (it == fromChain.end()) {
      down.push_back(o);
      continue;
    }
    std::vector<std::string> path(static_cast<std::size_t>(it - fromChain.begin()), "..");
    for (auto step = down.rbegin(); step != down.rend(); ++step) {
      // Steps are indices because siblings may share a name, so a path fits a copy only if its
      // child order is the same.
      const auto& siblings = (*step)->parent()->children();
      const auto pos = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == *step; });
      path.push_back("#" + std::to_string(pos - siblings.begin()));
    }
    return path;
  }
  return std::nullopt;
}

std::vector<std::string> SplitObjectPath(const std::string& path) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  // The bound includes path.size() so the last piece is handled too; "a//b/" yields "a" and "b".
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    std::string step = path.substr(start, end - start);
    if (!step.empty() && step != ".") steps.push_back(std::move(step));
    start = end + 1;
  }
  return steps;
}

}  // namespace kiv::detail
