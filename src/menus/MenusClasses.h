#pragma once
// The menus' component classes and their scenario commands ("map NAME", "page NAME").
namespace game {
void RegisterMenuClasses();
}
