#pragma once
// Entities and entity lists of the domain layer, and the patches every domain applies.
//
// An entity wraps one server record, shared with the reply and the pages, never copied; an
// entity with no record is the not-found value. An entity list refers to one list object:
// a copy held by a page sees later patches of that object (replacements, appends,
// removals), but not a later load, which installs a new list object. Before its first load
// a domain's list holds no list at all, which differs from an empty one.
//
//   NEROLU_ENTITY(LandEntity, Land, Land)            // LandEntity::Land
//   NEROLU_ENTITY_LIST(LandEntityList, LandEntity, Lands)  // LandEntityList::Lands

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/domain/common/DomainCall.h"

namespace nerolu {

/// Declares entity type `Name` whose read-write member `Property` holds a `RecordType`.
#define NEROLU_ENTITY(Name, RecordType, Property)                                              \
  struct Name {                                                                                \
    using RecordT = ::nerolu::RecordType;                                                      \
    std::shared_ptr<RecordT> Property;                                                         \
    Name() = default;                                                                          \
    explicit Name(std::shared_ptr<RecordT> record) noexcept : Property(std::move(record)) {}   \
    [[nodiscard]] const std::shared_ptr<RecordT>& Record() const noexcept { return Property; } \
    [[nodiscard]] bool IsEmpty() const noexcept { return !Property; }                          \
  }

/// Declares entity list `Name` of `EntityType`, whose member `Property` refers to the list
/// object (null before the first load).
#define NEROLU_ENTITY_LIST(Name, EntityType, Property)                                            \
  struct Name {                                                                                   \
    using EntityT = EntityType;                                                                   \
    using Entities = std::vector<EntityType>;                                                     \
    std::shared_ptr<Entities> Property;                                                           \
    Name() = default;                                                                             \
    explicit Name(const std::optional<std::vector<std::shared_ptr<EntityType::RecordT>>>& records) \
        : Property(::nerolu::BuildEntities<EntityType>(records)) {}                               \
    [[nodiscard]] const std::shared_ptr<Entities>& List() const noexcept { return Property; }     \
    [[nodiscard]] std::shared_ptr<Entities>& List() noexcept { return Property; }                 \
    [[nodiscard]] bool IsLoaded() const noexcept { return Property != nullptr; }                  \
  }

/// One entity per record, in the server's order, absent records included; exactly the
/// array's capacity. An absent array gives an empty list.
template <class E>
std::shared_ptr<std::vector<E>> BuildEntities(const std::optional<std::vector<std::shared_ptr<typename E::RecordT>>>& records) {
  auto list = std::make_shared<std::vector<E>>();
  if (!records) return list;
  list->reserve(records->size());
  for (const auto& record : *records) list->emplace_back(record);
  return list;
}

/// The id text of an entity's record (none for an absent record or id).
template <class E>
const std::optional<std::string>* IdOf(const E& entity) noexcept {
  return entity.Record() ? &entity.Record()->id : nullptr;
}

/// The index of the first entity whose record id equals `id` (ordinal text equality).
template <class E>
std::optional<std::size_t> IndexOfId(const std::vector<E>& list, const std::optional<std::string>& id) noexcept {
  if (!id) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto* own = IdOf(list[i]);
    if (own && *own == id) return i;
  }
  return std::nullopt;
}

/// The first entity with that id, or the empty entity (also when the list is absent).
template <class E>
E FindById(const std::shared_ptr<std::vector<E>>& list, const std::optional<std::string>& id) {
  if (!list) return E{};
  if (auto index = IndexOfId(*list, id)) return (*list)[*index];
  return E{};
}

/// Stores `record` over the first entity with its id, or appends it when none has it, and
/// returns the stored entity. A list never loaded stays absent: the record comes back
/// unstored, since the server's change is done and a later load brings the list.
template <class E>
E AddOrUpdate(const std::shared_ptr<std::vector<E>>& list, std::shared_ptr<typename E::RecordT> record) {
  E entity(std::move(record));
  if (!list) return entity;
  if (auto index = IndexOfId(*list, entity.Record()->id))
    (*list)[*index] = entity;
  else
    list->push_back(entity);
  return entity;
}

/// Stores `record` over the first entity with its id; false (nothing changed) when the
/// list is absent or holds no such entity.
template <class E>
bool ReplaceIfCached(const std::shared_ptr<std::vector<E>>& list, std::shared_ptr<typename E::RecordT> record) {
  if (!list || !record) return false;
  auto index = IndexOfId(*list, record->id);
  if (!index) return false;
  (*list)[*index] = E(std::move(record));
  return true;
}

/// Removes every entity whose record id equals `id`; an absent list stays absent.
template <class E>
void RemoveAllWithId(const std::shared_ptr<std::vector<E>>& list, const std::optional<std::string>& id) {
  if (!list) return;
  std::erase_if(*list, [&](const E& e) {
    const auto* own = IdOf(e);
    return own && *own == id;
  });
}

}  // namespace nerolu
