/*
 * Turns the text of an OBJ file into a Mesh in one pass, line by line. The v, vt and vn lines fill
 * pools of positions, texture coordinates and normals; each corner of an f line looks into those
 * pools and becomes an output vertex, shared when the same combination turned up before. Faces see
 * the pools only as filled so far, so data must come before the faces that use it. The first bad
 * line ends the parse, with its number in the error.
 */
#include "engine/render/ObjMeshFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr size_t kMaxVertices = 4'000'000;  // a broken file must not eat the device's memory

// Cuts the first token off `line` and leaves the rest in it, so repeated calls walk along the
// line; an empty result means nothing is left. Counting '\r' as a separator lets files with
// Windows line ends parse too.
std::string_view NextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    size_t end = line.find_first_of(" \t\r");
    std::string_view token = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return token;
}

bool ParseFloat(std::string_view s, float& out) {
    // from_chars for floats is in GCC 12's library; it rejects a leading '+', which OBJ writers
    // rarely emit, so strip one.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // The whole token must be a number: "1.5x" fails because parsing stops before its end, and
    // "inf" and "nan" fail the finite test.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Too few numbers fail, since ParseFloat rejects the empty token; extra ones, such as a fourth
// value on a v line, are ignored.
bool ParseFloats(std::string_view line, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        if (!ParseFloat(NextToken(line), out[i])) return false;
    }
    return true;
}

// An OBJ index (1-based, or negative from the end) to a 0-based one; -1 when out of range.
long ResolveIndex(std::string_view s, size_t count) {
    // With a count of 5, "1" gives 0, "5" and "-1" both give 4, and "6", "-6" and "0" give -1.
    long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || v == 0) return -1;
    const long n = static_cast<long>(count);
    const long i = v > 0 ? v - 1 : n + v;
    return i >= 0 && i < n ? i : -1;
}

}  // namespace

std::optional<Mesh> ParseObjMesh(std::string_view text, std::string& error) {
    std::vector<Vec3> filePositions, fileNormals;
    std::vector<Vec2> fileUvs;
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::map<std::tuple<long, long, long>, uint32_t> corners;  // one vertex per distinct corner
    bool anyNormals = false;
    bool missingNormals = false;

    int lineNo = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++lineNo;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        const std::string_view kind = NextToken(line);
        if (kind.empty() || kind.front() == '#') continue;
        if (kind == "v") {
            float f[3];
            if (!ParseFloats(line, 3, f)) return fail("a vertex needs three numbers");
            filePositions.push_back({-f[0], f[1], f[2]});
        } else if (kind == "vn") {
            float f[3];
            if (!ParseFloats(line, 3, f)) return fail("a normal needs three numbers");
            fileNormals.push_back(math::Normalized(Vec3(-f[0], f[1], f[2])));
        } else if (kind == "vt") {
            float f[2];
            if (!ParseFloats(line, 2, f)) return fail("a texture coordinate needs two numbers");
            fileUvs.push_back({f[0], f[1]});
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            for (std::string_view corner = NextToken(line); !corner.empty(); corner = NextToken(line)) {
                const size_t s1 = corner.find('/');
                const size_t s2 = s1 == std::string_view::npos ? s1 : corner.find('/', s1 + 1);
                const long p = ResolveIndex(corner.substr(0, s1), filePositions.size());
                long t = -1, n = -1;
                if (p < 0) return fail("bad vertex index '" + std::string(corner) + "'");
                if (s1 != std::string_view::npos) {
                    const std::string_view ts = corner.substr(
                        s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                    // An empty middle part, as in "3//7", is allowed and leaves t at -1.
                    if (!ts.empty() && (t = ResolveIndex(ts, fileUvs.size())) < 0)
                        return fail("bad texture index '" + std::string(corner) + "'");
                }
                if (s2 != std::string_view::npos) {
                    if ((n = ResolveIndex(corner.substr(s2 + 1), fileNormals.size())) < 0)
                        return fail("bad normal index '" + std::string(corner) + "'");
                }
                if (n >= 0) {
                    anyNormals = true;
                } else {
                    missingNormals = true;
                }
                // The key holds resolved indices, so with five positions read "5" and "-1" share a
                // vertex, while one position used with two normals becomes two vertices and keeps
                // its hard edge.
                const auto key = std::make_tuple(p, t, n);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    if (positions.size() >= kMaxVertices) return fail("too many vertices");
                    positions.push_back(filePositions[static_cast<size_t>(p)]);
                    // Zero placeholders keep the three arrays the same length when a corner names
                    // no normal or texture coordinate.
                    normals.push_back(n >= 0 ? fileNormals[static_cast<size_t>(n)] : Vec3(0.0f));
                    uvs.push_back(t >= 0 ? fileUvs[static_cast<size_t>(t)] : Vec2(0.0f));
                    it = corners.emplace(key, static_cast<uint32_t>(positions.size() - 1)).first;
                }
                polygon.push_back(it->second);
            }
            // Four corners a, b, c, d come out of the fan below as (a, c, b) and (a, d, c).
            if (polygon.size() < 3) return fail("a face needs at least three corners");
            // Mirroring X flips the winding, so the fan goes the other way round.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                indices.insert(indices.end(), {polygon[0], polygon[i + 1], polygon[i]});
        }
    }
    if (indices.empty()) {
        error = "no faces";
        return std::nullopt;
    }
    Mesh mesh;
    if (!mesh.TrySetGeometry(std::move(positions), std::move(normals), std::move(uvs), std::move(indices))) {
        error = "inconsistent geometry";
        return std::nullopt;
    }
    // One corner without a normal is enough to recompute them, because its vertex holds only the
    // zero placeholder.
    if (!anyNormals || missingNormals) mesh.RecalculateNormals();
    return mesh;
}

}  // namespace engine
