// The game's entry point: parses the command line, starts the engine (windowed or headless),
// loads the first scene and runs frames until the player quits or the frame budget is spent.
//
//   kilnhollow [--headless] [--scene NAME] [--frames N] [--screenshot FILE] [--width W]
//              [--height H] [--input FILE] [--data-dir DIR] [--help] [--version]
//
// Exit codes: 0 a finished run, 1 a run that failed, 2 a bad command line.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/Core.h"
#include "engine/core/Version.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<AppOptions> parsed = ParseCommandLine(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLineUsage());
        return 2;
    }
    const AppOptions& app = *parsed;
    if (app.showHelp) {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    if (app.showVersion) {
        std::printf("kilnhollow %s\n", engine::EngineVersion());
        return 0;
    }
    return RunGame(app);
}
