/*
 * Fetches the top chat message, stores a cleaned copy of it in the domain, and serves that domain
 * from the cache until the flag is cleared or a load is forced. The lookup half of the token
 * sprite cache is here too; it shares no state with the chat classes.
 */
#include "game/domain/chat/ChatMessage.h"

#include <algorithm>
#include <utility>

#include "game/protocol/PageCommonOperations.h"

namespace nerolu {

ChatMessageEntity::ChatMessageEntity(const std::shared_ptr<::nerolu::ChatMessage>& source)
    : ChatMessage(std::make_shared<::nerolu::ChatMessage>()) {
  if (!source) {
    // Sets a present but empty text, so a reader finds a message value even when there was no
    // source.
    ChatMessage->message = std::string();
    return;
  }
  std::string text = source->message.value_or(std::string());
  // Nothing takes the place of a removed line feed, so "a\nb" becomes "ab"; carriage returns stay.
  std::erase(text, '\n');
  // The copy goes field by field, so a field added to the record is missing from the cleaned copy
  // until it is listed here.
  ChatMessage->id = source->id;
  ChatMessage->isNew = source->isNew;
  ChatMessage->user = source->user;
  ChatMessage->timestamp = source->timestamp;
  ChatMessage->url = source->url;
  ChatMessage->heartCount = source->heartCount;
  ChatMessage->hearted = source->hearted;
  ChatMessage->chatSticker = source->chatSticker;
  ChatMessage->message = std::move(text);
}

plat::Task<std::shared_ptr<GetTopChatMessageApiResult>> ChatMessageRepository::GetTopChatMessageAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetTopChatMessageGraphQLApi>(), "GetTopChatMessageGraphQLApi", token);
}

plat::Task<> ChatMessageDomain::LoadChatMessageAsync(plat::CancellationToken token) {
  auto result = co_await chatMessageRepository_.GetTopChatMessageAsync(token);
  SetChatMessage(*result);
}

void ChatMessageDomain::SetChatMessage(const GetTopChatMessageApiResult& result) {
  // Puts a new record in place of the old one; whoever still holds the earlier record's pointer
  // keeps the earlier text.
  chatMessageEntity_ = ::nerolu::ChatMessageEntity(result.topChatMessage);
}

ChatMessageService::ChatMessageService(plat::di::IObjectResolver* lifetimeScope) : DomainServiceBase(lifetimeScope) {}

ReadTask<std::shared_ptr<ChatMessageDomain>> ChatMessageService::GetChatMessageAsync(bool isForce,
                                                                                   plat::CancellationToken token) {
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<std::shared_ptr<ChatMessageDomain>>::Ready(chatMessageDomain_);
  return ReadTask<std::shared_ptr<ChatMessageDomain>>(LoadAsync(std::move(token)));
}

plat::Task<std::shared_ptr<ChatMessageDomain>> ChatMessageService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = chatMessageDomain_;
  co_await domain->LoadChatMessageAsync(token);
  // Reached only when the load succeeded; a failure or cancellation leaves the flag as it was.
  isCached_ = true;
  co_return domain;
}

bool TokenSpriteCache::TryGet(ETokenType type, std::shared_ptr<plat::Sprite>& image) const {
  const auto it = cache_.find(type);
  if (it == cache_.end()) return false;
  // A null image that was stored through Set also counts as held, so true does not promise a
  // non-null image.
  image = it->second;
  return true;
}

}  // namespace nerolu
