// The app's command line and the run it describes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string scene;              // empty: the first scene of the build list
    int frames = -1;                // -1: run until quit (headless runs default to 600 frames)
    std::filesystem::path dataDir;  // empty: the user's data directory
    bool showHelp = false;
    bool showVersion = false;
};

// Null (with a message in `error`) for an unknown flag or a missing or bad value.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);
const char* CommandLineUsage();
// Starts the engine, runs the game and returns the process exit code.
int RunGame(const AppOptions& options);
