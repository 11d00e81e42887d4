#include "framework/data/cache/WebTextureLoader.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/config/KivConfig.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/WebRequest.h"

namespace kiv {

namespace {

constexpr std::int64_t kDecision = Kiv::H("Decision");
constexpr std::int64_t kCancel = Kiv::H("Cancel");
constexpr const char* kSystemName = "WebTextureLoader";

// A lifetime's place in the order, longest first; lifetimes outside the order (a view
// model's) rank after every one in it.
int Rank(const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  const int priority = LifeTime::GetLifeTimePriority(lifeTime->LifeTimeId());
  return priority < 0 ? std::numeric_limits<int>::max() : priority;
}

}  // namespace

WebTextureLoader::WebTextureLoader(std::shared_ptr<CacheContainer> cacheContainer)
    : _cacheContainer(std::move(cacheContainer)) {}

plat::Task<> WebTextureLoader::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  auto base = ServiceLifetimeEventReceiveServiceBase::OnAllServiceInitializedAsync(std::move(cancelToken));
  co_await base;
  _timeOutSce = KivConfig::Int(Kiv::H("WebTextureTimeOutSec"), DefaultTimeOutSec);
  _retryMaxCount = KivConfig::Int(Kiv::H("WebTextureRetryMaxCount"), DefaultRetryMaxCount);
  _retryIntervalSec = KivConfig::Int(Kiv::H("WebTextureRetryIntervalSec"), DefaultRetryIntervalSec);
}

void WebTextureLoader::OnLifeTimeEnd(const CommonParameter& ep) {
  _removeMapKeyList.clear();
  for (const auto& [handle, info] : _loadedInfoMap) {
    if (info.CurrentLifeTime && info.CurrentLifeTime->IsMatchLifeTime(ep)) _removeMapKeyList.push_back(handle);
  }
  for (const std::int64_t handle : _removeMapKeyList) Delete(handle);
}

WebTextureLoader::LoadedInfo* WebTextureLoader::Find(std::int64_t handle) {
  auto it = _loadedInfoMap.find(handle);
  return it == _loadedInfoMap.end() ? nullptr : &it->second;
}

const WebTextureLoader::LoadedInfo* WebTextureLoader::Find(std::int64_t handle) const {
  auto it = _loadedInfoMap.find(handle);
  return it == _loadedInfoMap.end() ? nullptr : &it->second;
}

WebTextureLoader::LoadedInfo* WebTextureLoader::FindLoad(std::int64_t handle, std::uint64_t serial) {
  LoadedInfo* info = Find(handle);
  return info && info->LoadSerial == serial ? info : nullptr;
}

void WebTextureLoader::Promote(LoadedInfo& info, const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  if (!lifeTime) return;
  if (!info.CurrentLifeTime || Rank(lifeTime) < Rank(info.CurrentLifeTime)) info.CurrentLifeTime = lifeTime;
}

plat::Task<std::int64_t> WebTextureLoader::CreateAsync(std::string url, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                                       bool isCancelReturnValue, bool isRetryUIDisplay,
                                                       std::optional<std::string> tag,
                                                       plat::CancellationToken token) {
  if (url.empty()) {
    KivEvent::OnError("F0021", kSystemName, "", "load web texture url is null.", true, plat::CurrentStackTrace());
  }
  co_await plat::SwitchToMainThread(token);
  const std::int64_t handle = Kiv::H(url);

  if (LoadedInfo* info = Find(handle); info && info->Texture) {
    info->IsCanceled = false;
    info->IsLoadFailed = false;
    Promote(*info, lifeTime);
    co_return handle;
  }
  if (LoadedInfo* info = Find(handle); info && !info->IsLoadEnd) {
    // Another caller loads this URL: wait for it, then look the entry up again.
    auto wait = plat::WaitUntil(
        [this, handle] {
          const LoadedInfo* i = Find(handle);
          return i == nullptr || i->IsLoadEnd || i->IsCanceled;
        },
        plat::PlayerLoopTiming::Update, token);
    co_await wait;
    if (LoadedInfo* loaded = Find(handle); loaded && loaded->Texture) {
      loaded->IsCanceled = false;
      loaded->IsLoadFailed = false;
      Promote(*loaded, lifeTime);
      co_return handle;
    }
  }

  const std::uint64_t serial = ++lastLoadSerial_;
  {
    LoadedInfo& info = _loadedInfoMap[handle];
    info.Url = url;
    info.CurrentLifeTime = lifeTime;
    if (info.Texture) plat::Object::Destroy(info.Texture);
    info.Texture.reset();
    info.IsLoadEnd = false;
    info.IsCanceled = false;
    info.IsLoadFailed = false;
    info.LoadSerial = serial;
  }

  if (_loadExecProcNum != 0) {
    bool canceled = false;
    try {
      auto slot = plat::WaitUntil([this] { return _loadExecProcNum == 0; }, plat::PlayerLoopTiming::Update, token);
      co_await slot;
    } catch (const plat::OperationCanceledException&) {
      canceled = true;
    }
    if (canceled) {
      if (LoadedInfo* info = FindLoad(handle, serial)) {
        info->IsLoadEnd = true;
        info->IsCanceled = true;
      }
      if (isCancelReturnValue) co_return handle;
      throw plat::OperationCanceledException();
    }
  }

  ++_loadExecProcNum;
  std::exception_ptr failure;
  std::int64_t result = handle;
  try {
    auto load = LoadAsync(handle, serial, url, isCancelReturnValue, isRetryUIDisplay, std::move(tag), token);
    result = co_await load;
  } catch (...) {
    failure = std::current_exception();
  }
  --_loadExecProcNum;
  if (LoadedInfo* info = FindLoad(handle, serial)) info->IsLoadEnd = true;
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

plat::Task<std::int64_t> WebTextureLoader::LoadAsync(std::int64_t handle, std::uint64_t serial, std::string url,
                                                     bool isCancelReturnValue, bool isRetryUIDisplay,
                                                     std::optional<std::string> tag, plat::CancellationToken token) {
  if (_cacheContainer && _cacheContainer->IsCached(url)) {
    // A damaged file is dropped by the container; the URL is then fetched again.
    if (auto cached = _cacheContainer->LoadTexture2DCache(url)) {
      if (LoadedInfo* info = FindLoad(handle, serial)) {
        info->Texture = std::move(cached);
      } else {
        plat::Object::Destroy(cached);
      }
      co_return handle;
    }
  }

  std::int32_t retry = 0;
  while (true) {
    auto request = plat::WebRequest::Get(url);
    request->set_timeout(_timeOutSce * (retry + 1));
    for (const Header& header : _defaultHeaderList) {
      if (!header.value.empty()) request->SetRequestHeader(header.key, header.value);
    }
    if (onRequestPrepared) onRequestPrepared(*request);
    bool failed = false;
    bool canceled = false;
    try {
      // The time-out runs on the frame clock; the transfer's own one of the same length
      // stays as the backstop.
      request->SendWebRequest();
      if (const int limit = request->timeout(); limit > 0) {
        const double start = plat::Time::unscaledTime();
        auto watch = plat::WaitUntil(
            [&request, start, limit] {
              return request->isDone() || plat::Time::unscaledTime() - start >= static_cast<double>(limit);
            },
            plat::PlayerLoopTiming::Update, token);
        co_await watch;
        if (!request->isDone()) request->Abort();
      }
      auto send = request->SendAsync(token);
      co_await send;
    } catch (const plat::OperationCanceledException&) {
      canceled = true;
    } catch (const std::exception&) {
      failed = true;
    }
    if (canceled) {
      request->Abort();
      if (LoadedInfo* info = FindLoad(handle, serial)) info->IsCanceled = true;
      if (isCancelReturnValue) co_return handle;
      throw plat::OperationCanceledException();
    }

    if (!failed && !IsErrorRequest(*request)) {
      auto texture = plat::MakeObject<plat::Texture2D>(1, 1);
      if (texture->LoadImage(request->data())) {
        LoadedInfo* info = FindLoad(handle, serial);
        if (!info) {
          // The entry was deleted while the download ran: nothing is kept or written.
          plat::Object::Destroy(texture);
          co_return handle;
        }
        info->Texture = texture;
        if (_cacheContainer) {
          auto save = _cacheContainer->SaveCacheAsync(url, *texture, std::move(tag), token);
          co_await save;
        }
        co_return handle;
      }
      // A body that is no image is a failed attempt, not a texture.
      plat::Object::Destroy(texture);
    }

    if (retry < _retryMaxCount) {
      ++retry;
      auto pause = plat::Delay(static_cast<double>(_retryIntervalSec), plat::DelayType::DeltaTime,
                               plat::PlayerLoopTiming::Update, token);
      co_await pause;
      continue;
    }
    if (isRetryUIDisplay) {
      std::int64_t answer = kCancel;
      if (DataUiHook::openConfirmDialog) {
        auto dialog = DataUiHook::openConfirmDialog("NetWorkError", token);
        answer = co_await dialog;
      }
      if (answer == kDecision) {
        retry = 0;
        continue;
      }
      if (answer == kCancel) {
        KivEvent::OnError("F0022", kSystemName, "", "http network error.", true, plat::CurrentStackTrace());
      }
    }
    if (LoadedInfo* info = FindLoad(handle, serial)) info->IsLoadFailed = true;
    co_return handle;
  }
}

bool WebTextureLoader::IsLoading(std::string_view url) const { return IsLoading(Kiv::H(url)); }
bool WebTextureLoader::IsLoading(std::int64_t handle) const {
  const LoadedInfo* info = Find(handle);
  return info && !info->IsLoadEnd;
}
std::shared_ptr<plat::Texture2D> WebTextureLoader::TakeHeld(std::string_view url, const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  return url.empty() ? nullptr : TakeHeld(Kiv::H(url), lifeTime);
}
std::shared_ptr<plat::Texture2D> WebTextureLoader::TakeHeld(std::int64_t handle, const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  LoadedInfo* info = Find(handle);
  if (!info || !info->Texture) return nullptr;
  info->IsCanceled = false;
  info->IsLoadFailed = false;
  Promote(*info, lifeTime);
  return info->Texture;
}

bool WebTextureLoader::IsLoaded(std::string_view url) const { return IsLoaded(Kiv::H(url)); }
bool WebTextureLoader::IsLoaded(std::int64_t handle) const {
  const LoadedInfo* info = Find(handle);
  return info && info->IsLoadEnd;
}
bool WebTextureLoader::IsCanceled(std::int64_t handle) const {
  const LoadedInfo* info = Find(handle);
  return !info || info->IsCanceled;
}
bool WebTextureLoader::IsFailed(std::int64_t handle) const {
  const LoadedInfo* info = Find(handle);
  return info && info->IsLoadFailed;
}
std::shared_ptr<plat::Texture2D> WebTextureLoader::Get(std::int64_t handle) const {
  const LoadedInfo* info = Find(handle);
  return info ? info->Texture : nullptr;
}

std::pair<std::int32_t, std::int32_t> WebTextureLoader::GetCacheInfo() const {
  std::int64_t bytes = 0;
  for (const auto& [handle, info] : _loadedInfoMap) {
    if (info.Texture) bytes += static_cast<std::int64_t>(info.Texture->GetRawTextureData().size());
  }
  const auto clamp = [](std::int64_t value) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
  };
  return {clamp(static_cast<std::int64_t>(_loadedInfoMap.size())), clamp(bytes)};
}

plat::Task<> WebTextureLoader::WaitLoadEndAsync(std::int64_t handle) {
  auto wait = plat::WaitUntil([this, handle] { return IsLoaded(handle); });
  co_await wait;
}

void WebTextureLoader::Delete(std::int64_t handle) {
  auto it = _loadedInfoMap.find(handle);
  if (it == _loadedInfoMap.end()) return;
  if (it->second.Texture) plat::Object::Destroy(it->second.Texture);
  _loadedInfoMap.erase(it);
}

void WebTextureLoader::Delete(std::string_view url) { Delete(Kiv::H(url)); }

void WebTextureLoader::AddDefaultHeaderValue(std::string key, std::string value, bool isOverride) {
  if (isOverride) std::erase_if(_defaultHeaderList, [&key](const Header& header) { return header.key == key; });
  _defaultHeaderList.push_back({std::move(key), std::move(value)});
}

bool WebTextureLoader::IsErrorRequest(const plat::WebRequest& request) {
  return request.isDone() && (request.result() == plat::WebRequestResult::ConnectionError ||
                              request.result() == plat::WebRequestResult::ProtocolError);
}

bool WebTextureLoader::IsCompleteRequest(const plat::WebRequest& request) {
  return request.isDone() && request.result() == plat::WebRequestResult::Success;
}

// --- KivWebTexture -------------------------------------------------------------------------------

namespace {

FacadeSlot<WebTextureLoader> g_loader{"KivWebTexture"};

}  // namespace

KivWebTexture::KivWebTexture(std::shared_ptr<WebTextureLoader> loader) : bound_(std::move(loader)) {
  g_loader.Bind(bound_, this);
}
KivWebTexture::~KivWebTexture() { Dispose(); }

void KivWebTexture::Dispose() noexcept {
  g_loader.Unbind(this);
  bound_.reset();
}

std::shared_ptr<WebTextureLoader> KivWebTexture::Loader() noexcept { return g_loader.Get(); }

plat::Task<std::int64_t> KivWebTexture::CreateAsync(std::string url, std::shared_ptr<ILifeTimeHandle> lifeTime,
                                                    bool isCancelReturnValue, bool isRetryUIDisplay,
                                                    std::optional<std::string> tag, plat::CancellationToken token) {
  const auto loader = g_loader.Get();
  if (!loader) co_return 0;
  auto load = loader->CreateAsync(std::move(url), std::move(lifeTime), isCancelReturnValue, isRetryUIDisplay,
                                  std::move(tag), std::move(token));
  co_return co_await load;
}

std::shared_ptr<plat::Texture2D> KivWebTexture::TakeHeld(std::string_view url, const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  const auto loader = g_loader.Get();
  return loader ? loader->TakeHeld(url, lifeTime) : nullptr;
}
std::shared_ptr<plat::Texture2D> KivWebTexture::TakeHeld(std::int64_t handle, const std::shared_ptr<ILifeTimeHandle>& lifeTime) {
  const auto loader = g_loader.Get();
  return loader ? loader->TakeHeld(handle, lifeTime) : nullptr;
}
bool KivWebTexture::IsLoading(std::string_view url) {
  const auto loader = g_loader.Get();
  return loader && loader->IsLoading(url);
}
bool KivWebTexture::IsCanceled(std::int64_t handle) {
  const auto loader = g_loader.Get();
  return !loader || loader->IsCanceled(handle);
}
bool KivWebTexture::IsFailed(std::int64_t handle) {
  const auto loader = g_loader.Get();
  return loader && loader->IsFailed(handle);
}
std::shared_ptr<plat::Texture2D> KivWebTexture::Get(std::int64_t handle) {
  const auto loader = g_loader.Get();
  return loader ? loader->Get(handle) : nullptr;
}
std::pair<std::int32_t, std::int32_t> KivWebTexture::GetCacheInfo() {
  const auto loader = g_loader.Get();
  return loader ? loader->GetCacheInfo() : std::pair<std::int32_t, std::int32_t>{0, 0};
}
void KivWebTexture::Delete(std::string_view url) {
  if (const auto loader = g_loader.Get()) loader->Delete(url);
}

}  // namespace kiv
