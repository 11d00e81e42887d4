#pragma once
// The root scope's places of the asset loader and of the presentation facades: the
// loader (a resident scene service, destroyed by a reboot with the other root objects),
// AssetUtil over it, EffectUtil over the framework's effect player, and the loader's
// place in the start list. Also names the presentation components of this layer for
// template and scene assets.

namespace nerolu {

/// Fills the places "AssetLoader", "AssetUtil" and "EffectUtil" of the root scope and
/// "AssetLoader" of the root services, each unless it is filled already, and registers
/// the components (RevivalEffect, PlaySoundSignalReceiver, RenderTextureBufferCleaner).
void InstallPresentationRegistrations();

/// Names this layer's components for template and scene assets.
void RegisterPresentationComponents();

}  // namespace nerolu
