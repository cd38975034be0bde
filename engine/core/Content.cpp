/*
 * Finds and reads content files by relative path under an ordered list of root folders. A path
 * must pass a check of its text first; the roots are then tried in order, and a match is accepted
 * only if its real location, with links followed, lies inside the root it was found in. Reading is
 * capped in size and reports failure as an empty optional. The root list is shared and guarded by
 * a mutex, and is filled with defaults on first use unless it was set before.
 */
#include "engine/core/Content.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif
#ifndef GAME_GENERATED_CONTENT_DIR
#define GAME_GENERATED_CONTENT_DIR "content"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxPathBytes = 256;

struct RootState {
    std::mutex mutex;
    bool initialised = false;
    std::vector<fs::path> roots;
};

RootState& Roots() {
    static RootState state;
    return state;
}

// Order is priority: the folder from the environment comes ahead of the two built in, so its files
// override theirs.
std::vector<fs::path> DefaultRoots() {
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("GAME_CONTENT_DIR"); env != nullptr && env[0] != '\0') {
        roots.emplace_back(env);
    }
    roots.emplace_back(GAME_CONTENT_DIR);
    roots.emplace_back(GAME_GENERATED_CONTENT_DIR);
    return roots;
}

// Outside input in a log line: control bytes shown as '?', long names cut.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 200)) {
        // As a signed char, bytes from 0x80 up would be negative and count as control bytes;
        // unsigned, UTF-8 names pass through unchanged.
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x20 || b == 0x7F ? '?' : c;
    }
    if (text.size() > 200) out += "...";
    return out;
}

void LogRefused(std::string_view path, std::string_view why) {
    std::string line = "[Content] refused path: ";
    line += Printable(path);
    if (!why.empty()) {
        line += " (";
        line += why;
        line += ')';
    }
    Log::Warning(line);
}

// Backslash and colon are left out, so Windows separators and drive prefixes cannot appear in a
// segment. The ranges are spelled out to stay independent of the locale.
bool IsSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ';
}

// Canonical form without a trailing separator, so component comparison works.
fs::path CanonicalRoot(const fs::path& root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    // The empty path stands for failure, and IsInside answers false for it.
    if (ec) return {};
    canonical = canonical.lexically_normal();
    if (!canonical.has_filename() && canonical.has_parent_path() && canonical != canonical.root_path()) {
        canonical = canonical.parent_path();
    }
    return canonical;
}

// Compares whole components rather than characters: "/data/content2/a" is not inside
// "/data/content", though the text begins the same. Both paths must already be canonical.
bool IsInside(const fs::path& file, const fs::path& root) {
    if (root.empty()) return false;
    auto f = file.begin();
    for (const fs::path& part : root) {
        if (part.empty()) break;  // a trailing separator: nothing more to match
        if (f == file.end() || *f != part) return false;
        ++f;
    }
    // The root itself does not count as inside; at least one component must follow it.
    return f != file.end();
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<fs::path> Content::Roots() {
    // Qualified because the plain name would find this member function instead of the state
    // accessor.
    RootState& state = engine::Roots();
    std::lock_guard lock(state.mutex);
    if (!state.initialised) {
        state.roots = DefaultRoots();
        state.initialised = true;
    }
    // Returns a copy made under the lock, so callers can walk the roots while another thread
    // replaces them.
    return state.roots;
}

void Content::SetRoots(std::vector<fs::path> roots) {
    RootState& state = engine::Roots();
    std::lock_guard lock(state.mutex);
    state.roots = std::move(roots);
    // Marks the list as filled, so a later Roots call does not overwrite it with the defaults,
    // even when it is empty.
    state.initialised = true;
}

void Content::ResetRoots() {
    RootState& state = engine::Roots();
    std::lock_guard lock(state.mutex);
    // Builds the list anew, so a changed environment variable takes effect here.
    state.roots = DefaultRoots();
    state.initialised = true;
}

bool Content::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathBytes) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty segment covers a leading, doubled or trailing slash: "/a", "a//b" and "a/" all
        // fail. Refusing ".." keeps the path from climbing out of a root by name, and names such
        // as "a..b" still pass.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (const char c : segment) {
            if (!IsSegmentChar(c)) return false;
        }
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<fs::path> Content::Resolve(std::string_view relativePath) {
    const std::string candidate(relativePath);
    return ResolveFirstOf(std::span<const std::string>(&candidate, 1));
}

// All candidates are checked before the disk is touched, and one bad name refuses the whole
// request. Roots are the outer loop, so the second candidate in the first root wins over the first
// candidate in the second root.
std::optional<fs::path> Content::ResolveFirstOf(std::span<const std::string> candidates) {
    for (const std::string& candidate : candidates) {
        if (!IsSafeRelativePath(candidate)) {
            LogRefused(candidate, "");
            return std::nullopt;
        }
    }
    for (const fs::path& root : Roots()) {
        for (const std::string& candidate : candidates) {
            const fs::path path = root / fs::path(candidate);
            std::error_code ec;
            const fs::file_status status = fs::status(path, ec);  // follows links
            // Absent files and folders are ordinary misses; the search goes on.
            if (ec || !fs::is_regular_file(status)) continue;
            const fs::path resolved = fs::weakly_canonical(path, ec);
            // A link can lead out of the root although the path text passed the check. This ends
            // the search instead of falling through to a later root.
            if (ec || !IsInside(resolved, CanonicalRoot(root))) {
                LogRefused(candidate, "resolves outside its content root");
                return std::nullopt;
            }
            return resolved;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Content::ReadText(std::string_view relativePath) {
    const std::optional<fs::path> file = Resolve(relativePath);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::string> Content::ReadFile(const fs::path& file) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        Log::Warning("[Content] cannot open " + Printable(file.string()));
        return std::nullopt;
    }
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    // Turns away a large file before reading it. If the size cannot be had, the limit inside the
    // read loop still applies.
    if (!ec && size > kMaxFileBytes) {
        Log::Warning("[Content] refused file above 16 MiB: " + Printable(file.string()) + " (" +
                     std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > kMaxFileBytes) {  // grew while we read it
            Log::Warning("[Content] refused file above 16 MiB: " + Printable(file.string()));
            return std::nullopt;
        }
    }
    // fread returns 0 both at the end and on an error; without this check a partly read file would
    // pass as complete.
    if (std::ferror(in.get())) {
        Log::Warning("[Content] read failed: " + Printable(file.string()));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
