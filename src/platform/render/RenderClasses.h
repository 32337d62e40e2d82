#pragma once

namespace engine {
// Makes the drawing components known to the component registry (templates build them by name).
void RegisterRenderClasses();
}  // namespace engine
