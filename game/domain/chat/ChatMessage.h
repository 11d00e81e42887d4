#pragma once
// The chat message domain: the top chat message of the home page, kept as a cleaned copy
// (line feeds removed) that is never the server's own record; a plain cached read without
// expiry. And the token sprite cache: one icon image per currency, filled by the token
// icons of a shop page and emptied when the shop reloads.

#include <map>
#include <memory>

#include "game/domain/common/DomainCall.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/Enums.h"
#include "game/protocol/PageCommonRecords.h"
#include "platform/image/Sprite.h"

namespace nerolu {

struct ChatMessageEntity {
  /// A new record: the source's fields with its message's line feeds removed, or, without
  /// a source, an empty message and nothing else.
  std::shared_ptr<::nerolu::ChatMessage> ChatMessage;
  ChatMessageEntity() = default;
  explicit ChatMessageEntity(const std::shared_ptr<::nerolu::ChatMessage>& source);
  [[nodiscard]] bool IsEmpty() const noexcept { return !ChatMessage; }
};

class ChatMessageRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetTopChatMessageApiResult>> GetTopChatMessageAsync(
      plat::CancellationToken token) const;
};

class ChatMessageDomain {
 public:
  /// No record before the first load.
  [[nodiscard]] const ::nerolu::ChatMessageEntity& ChatMessageEntity() const noexcept { return chatMessageEntity_; }
  plat::Task<> LoadChatMessageAsync(plat::CancellationToken token);
  /// A result without a top message stores the empty message.
  void SetChatMessage(const GetTopChatMessageApiResult& result);

 private:
  ChatMessageRepository chatMessageRepository_;
  ::nerolu::ChatMessageEntity chatMessageEntity_;
};

class ChatMessageService : public DomainServiceBase {
 public:
  explicit ChatMessageService(plat::di::IObjectResolver* lifetimeScope = nullptr);

  [[nodiscard]] ReadTask<std::shared_ptr<ChatMessageDomain>> GetChatMessageAsync(bool isForce,
                                                                                plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  [[nodiscard]] const std::shared_ptr<ChatMessageDomain>& Domain() const noexcept { return chatMessageDomain_; }

 private:
  plat::Task<std::shared_ptr<ChatMessageDomain>> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<ChatMessageDomain> chatMessageDomain_ = std::make_shared<ChatMessageDomain>();
  bool isCached_ = false;
};

class ITokenSpriteCache {
 public:
  virtual ~ITokenSpriteCache() = default;
  /// The image held for the type; false (and `image` untouched) when there is none.
  virtual bool TryGet(ETokenType type, std::shared_ptr<plat::Sprite>& image) const = 0;
  /// Stores the image for the type, replacing an earlier one.
  virtual void Set(ETokenType type, std::shared_ptr<plat::Sprite> image) = 0;
  virtual void Clear() = 0;
};

class TokenSpriteCache final : public ITokenSpriteCache {
 public:
  bool TryGet(ETokenType type, std::shared_ptr<plat::Sprite>& image) const override;
  void Set(ETokenType type, std::shared_ptr<plat::Sprite> image) override { cache_[type] = std::move(image); }
  void Clear() override { cache_.clear(); }

 private:
  std::map<ETokenType, std::shared_ptr<plat::Sprite>> cache_;
};

}  // namespace nerolu
