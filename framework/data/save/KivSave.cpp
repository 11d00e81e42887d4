#include "framework/data/save/KivSave.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<const KivSave> g_owner{"KivSave"};

}  // namespace

KivSave::KivSave() {
  (void)SaveFileSaveLoader::SweepTemporaryFiles();
  g_owner.Bind(this);
}

KivSave::~KivSave() { Dispose(); }

void KivSave::Dispose() noexcept { g_owner.Unbind(this); }

bool KivSave::IsBound() noexcept { return g_owner.IsBound(); }

}  // namespace kiv
