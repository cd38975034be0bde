// The app's command line and the run it describes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string scene;              // empty: the first scene of the build list
    int frames = -1;                // -1: run until quit (headless runs default to 600 frames)
    std::filesystem::path dataDir;  // empty: the user's data directory
    // Non-empty: render `frames` frames (default 60) with the real renderer, write this PNG, exit.
    std::filesystem::path screenshot;
    std::filesystem::path inputScript;  // an input timeline to play from the first frame
    int width = 1280;                   // window (or screenshot) size in pixels
    int height = 720;
    bool showHelp = false;
    bool showVersion = false;
};

// Null (with a message in `error`) for an unknown flag, a missing or bad value, or flags that
// cannot go together.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);
const char* CommandLineUsage();
// The scenes there are: the content roots' Scenes/<Name>.json files, by name, sorted.
std::vector<std::string> AvailableScenes();
// Starts the engine, runs the game and returns the process exit code.
int RunGame(const AppOptions& options);
