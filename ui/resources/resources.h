#pragma once

// Registers the program's pictures (":/tumanika/..."), which live in a static library and so are
// not registered by themselves. Safe to call more than once.
namespace ui {

void InitTumanikaResources();

} // namespace ui
