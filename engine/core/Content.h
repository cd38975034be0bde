// Content files: the one way game code finds and reads shipped data (scenes, language files,
// sounds made at build time). Content lives under one or more roots, searched in order.
//
//   if (auto text = Content::ReadText("scenes/MainMenu.json")) ...
//
// Paths come from data files and so are outside input: only plain relative paths are accepted
// (see IsSafeRelativePath), and a file that resolves, through symbolic links, to somewhere outside
// its root is refused. Refusals log one line "[Content] refused path: ..."; a file that simply is
// not there returns nullopt without a log line. Safe to call from worker threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Content {
public:
    static constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // Default roots: $GAME_CONTENT_DIR when set, then the source tree's content/ and the build's
    // generated content (the GAME_CONTENT_DIR and GAME_GENERATED_CONTENT_DIR compile definitions).
    static std::vector<std::filesystem::path> Roots();
    // Replaces the roots (tests, tools); the environment variable is not added to these.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // Back to the default roots, reading the environment again.
    static void ResetRoots();

    // True for relative paths of '/'-separated segments made of ASCII letters, digits, '_', '-',
    // '.' and ' ', with no empty, "." or ".." segment, at most 256 bytes.
    static bool IsSafeRelativePath(std::string_view path);

    // The first root's existing regular file at `relativePath`, canonical.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
    // Root by root, the first of `candidates` that exists there (so an earlier root wins over a
    // better-ranked candidate in a later root).
    static std::optional<std::filesystem::path> ResolveFirstOf(std::span<const std::string> candidates);

    // Bytes of the content file as stored. Files above kMaxFileBytes are refused with a log line.
    static std::optional<std::string> ReadText(std::string_view relativePath);
    // Bytes of an already resolved file, with the same size cap.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
