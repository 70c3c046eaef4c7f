#pragma once

// The pack's global data and sprites, read once per test program with the
// game's readers. Install() resets the registries and the match statics the
// object tests touch, then puts the read sprites back (render caches emptied),
// so every test starts from the same loaded state without reading again.
namespace pack_sprites {
void Install();
}
