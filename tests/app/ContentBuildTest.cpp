// The game as a player builds it: `scripts/play` builds only the app target, so every file the
// content tools write must be reached from that target, and the game built that way must start
// without a content error or a missing sound. The built app is run as its own process, like the
// README's command does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/CaseName.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using testsupport::RunChild;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A build-graph path as the generator writes it (relative to the build tree or absolute),
// made absolute and normal.
fs::path InBuildTree(const std::string& path) {
    const fs::path p(path);
    return (p.is_absolute() ? p : fs::path(GAME_BINARY_DIR) / p).lexically_normal();
}

bool IsUnder(const fs::path& file, const fs::path& dir) {
    const fs::path rel = file.lexically_relative(dir);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

TEST(ContentBuild, EveryGeneratedContentFileIsBuiltWithTheApp) {
    if (std::string(GAME_CMAKE_GENERATOR) != "Ninja") GTEST_SKIP() << "reads the Ninja build graph";
    const std::string ninja = GAME_MAKE_PROGRAM;
    const testsupport::ChildResult targets = RunChild({ninja, "-C", GAME_BINARY_DIR, "-t", "targets", "all"});
    ASSERT_EQ(targets.exitCode, 0) << targets.err;
    // The graph of the app target holds every node it depends on, order-only ones included.
    const testsupport::ChildResult graph = RunChild({ninja, "-C", GAME_BINARY_DIR, "-t", "graph", "app"});
    ASSERT_EQ(graph.exitCode, 0) << graph.err;

    std::set<fs::path> reached;
    for (const std::string& line : Lines(graph.out)) {
        const size_t label = line.find("[label=\"");
        if (label == std::string::npos) continue;
        const size_t begin = label + 8, end = line.find('"', begin);
        if (end != std::string::npos) reached.insert(InBuildTree(line.substr(begin, end - begin)));
    }
    const fs::path generated = fs::path(GAME_GENERATED_CONTENT_DIR).lexically_normal();
    std::vector<fs::path> content;
    for (const std::string& line : Lines(targets.out)) {
        const size_t colon = line.rfind(": ");
        if (colon == std::string::npos) continue;
        const fs::path output = InBuildTree(line.substr(0, colon));
        if (IsUnder(output, generated)) content.push_back(output);
    }
    // Sounds, sprites and built scenes at the least; an empty list means the graph was misread.
    for (const char* kind : {"Audio", "Sprites", "Scenes"}) {
        EXPECT_TRUE(std::any_of(content.begin(), content.end(),
                                [&](const fs::path& f) { return IsUnder(f, generated / kind); }))
            << "no built content under " << (generated / kind);
    }
    for (const fs::path& file : content)
        EXPECT_TRUE(reached.count(file))
            << file << " is built, but not for the app: add its target to game_content";
}

namespace {

// Log lines that mean the game started incomplete or with broken content.
std::vector<std::string> ContentTroubles(const std::string& log) {
    std::vector<std::string> troubles;
    for (const std::string& line : Lines(log)) {
        const bool bad = line.rfind("E ", 0) == 0 || line.find("key not found") != std::string::npos ||
                         line.find("no sound file") != std::string::npos ||
                         line.find("not found") != std::string::npos;
        if (bad) troubles.push_back(line);
    }
    return troubles;
}

std::vector<std::string> BuildScenes() {
    std::ifstream in(GAME_CONTENT_DIR "/Scenes/BuildSettings.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> scenes;
    if (j.is_object() && j.contains("scenes") && j["scenes"].is_array()) {
        for (const nlohmann::json& s : j["scenes"])
            if (s.is_string()) scenes.push_back(s.get<std::string>());
    }
    return scenes;
}

std::string FreshDataDir(const std::string& name) {
    const fs::path dir = fs::path(GAME_BINARY_DIR) / "content_run_data" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    return dir.string();
}

class GameStartsClean : public ::testing::TestWithParam<std::string> {};

TEST_P(GameStartsClean, HeadlessWithoutContentErrors) {
    const std::string& scene = GetParam();
    const testsupport::ChildResult run = RunChild({GAME_APP_PATH, "--headless", "--scene", scene, "--frames",
                                                   "120", "--data-dir", FreshDataDir("headless_" + scene)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ContentTroubles(run.err), std::vector<std::string>{}) << run.err;
}

INSTANTIATE_TEST_SUITE_P(BuildScenes, GameStartsClean, ::testing::ValuesIn(BuildScenes()),
                         [](const auto& info) { return testsupport::TestNameOf(info.param); });

}  // namespace

// What `scripts/play` does with no arguments: the first scene, in a window (offscreen here).
TEST(ContentBuild, WindowedStartHasNoContentErrors) {
    const testsupport::ChildResult run =
        RunChild({GAME_APP_PATH, "--frames", "60", "--data-dir", FreshDataDir("windowed")},
                 {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GLES_VERSION_OVERRIDE", "3.0"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ContentTroubles(run.err), std::vector<std::string>{}) << run.err;
}
