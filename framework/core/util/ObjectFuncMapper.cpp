#include "framework/core/util/ObjectFuncMapper.h"

namespace kiv {

void ObjectFuncMapperAttribute::Add(std::string name, ObjectFuncMethod method) {
  if (methods_.contains(name)) throw std::logic_error("the method name '" + name + "' is marked twice");
  methods_.emplace(std::move(name), std::move(method));
}

void ObjectFuncMapper::AddObject(std::shared_ptr<IObjectFuncMapperTarget> target) {
  if (!target || targets_.contains(target.get())) return;

  ObjectFuncMapperAttribute marked;
  target->MarkObjectFuncs(marked);
  auto data = std::make_shared<ObjectData>();
  data->target = target;
  data->methods = std::move(marked.Methods());
  targets_.emplace(target.get(), data);

  for (const auto& [name, method] : data->methods) {
    auto it = methods_.find(name);
    if (it == methods_.end()) it = methods_.emplace(name, MethodData{{}, method.Parameters}).first;
    it.value().targetObjectData.push_back(data);
  }
}

void ObjectFuncMapper::RemoveObject(const IObjectFuncMapperTarget* target) {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return;
  for (const auto& entry : found->second->methods) {
    auto it = methods_.find(entry.first);
    if (it == methods_.end()) continue;
    auto& list = it.value().targetObjectData;
    const auto first =
        std::find_if(list.begin(), list.end(), [target](const auto& d) { return d->target.get() == target; });
    if (first != list.end()) list.erase(first);
  }
  targets_.erase(found);
}

void ObjectFuncMapper::Call(const std::string& name, const Args& args) {
  const auto it = methods_.find(name);
  if (it == methods_.end()) return;
  const MethodData& data = it->second;
  if (args.size() != data.parameters.size()) {
    throw std::invalid_argument("'" + name + "' takes " + std::to_string(data.parameters.size()) + " arguments, " +
                                std::to_string(args.size()) + " were given");
  }
  std::vector<std::any> values;
  values.reserve(args.size());
  std::size_t i = 0;
  for (const auto& entry : args) values.push_back(ChangeType(entry.second, data.parameters[i++]));

  // A called method may register or remove objects: the list of this call is fixed now.
  const auto callees = data.targetObjectData;
  for (const auto& callee : callees) {
    try {
      const auto method = callee->methods.find(name);
      if (method == callee->methods.end()) continue;
      std::vector<std::any> arguments = values;
      method->second.Invoke(arguments);
    } catch (...) {
      // A failing object does not keep the others from being called.
    }
  }
}

bool ObjectFuncMapper::HasEvent(const std::string& name) const { return GetEventCount(name) > 0; }

std::vector<std::string> ObjectFuncMapper::GetEventNames() const {
  std::vector<std::string> names;
  names.reserve(methods_.size());
  for (const auto& entry : methods_) names.push_back(entry.first);
  return names;
}

std::int32_t ObjectFuncMapper::GetEventCount(const std::string& name) const {
  const auto it = methods_.find(name);
  return it == methods_.end() ? 0 : static_cast<std::int32_t>(it->second.targetObjectData.size());
}

std::vector<std::shared_ptr<const ObjectFuncMapper::ObjectData>> ObjectFuncMapper::GetEventTargets(
    const std::string& name) const {
  const auto it = methods_.find(name);
  if (it == methods_.end()) return {};
  return {it->second.targetObjectData.begin(), it->second.targetObjectData.end()};
}

std::vector<ObjectFuncMapper::ParameterInfo> ObjectFuncMapper::GetParameterInfo(const std::string& name) const {
  const auto it = methods_.find(name);
  return it == methods_.end() ? std::vector<ParameterInfo>{} : it->second.parameters;
}

void ObjectFuncMapper::Clear() {
  methods_.clear();
  targets_.clear();
}

}  // namespace kiv
