#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <optional>

namespace engine {
class UiRenderer;
class UiSystem;
class Window;
}  // namespace engine

namespace sandbox {
// Handles the windowed starts: no arguments (open a window on the play scene) and
// "--screenshot FILE [--frames N]" (draw N frames, write the window's picture, interface
// included, as PNG, exit). Returns the exit code, or nothing when the command line asks for
// something else (or no window can open for a plain start), which the caller then handles.
std::optional<int> RunWindowedStart(int argc, char** argv);

// Runs a scenario on the play scene in a hidden window, so that its "screenshot" commands can
// photograph the view. Returns the scenario's exit code (1 when no window opens).
int RunScriptInWindow(const std::filesystem::path& script, const std::string& sceneName = "Game", int width = 1280,
                      int height = 720);
// When the program started (main's first line), for --time-startup.
std::chrono::steady_clock::time_point& ProgramStart();
// The scenario command "screenshot NAME.png"; in headless runs it explains that it needs a window.
void RegisterScreenshotCommand();
// Draws the interface over what the window shows.
void DrawInterface(engine::Window& window, engine::UiRenderer& interface, engine::UiSystem& ui);
}  // namespace sandbox
