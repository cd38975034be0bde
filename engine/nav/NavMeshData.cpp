/*
 * Turns a baked mesh into one flat file and back, keeping each voxel layer and mesh tile as an
 * offset and size into a single buffer. Append fills that buffer piece by piece; Serialize writes
 * the parameters, the piece sizes and the pieces, then stamps the checksum. Parse settles format
 * and checksum first, range-checks the header, lays the pieces out from their sizes and only then
 * inspects their contents. Serialize and Parse must handle the fields in the same order and with
 * the same types, since nothing in the file names a field.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// File layout (little-endian, as the device writes it):
//   "KNAV", u32 version, u64 checksum of every byte after it,
//   the NavMeshParams fields, u32 layer count, u32 tile count, u32 size of each layer then of each
//   tile, then the layers and the tiles, each starting on a 16-byte boundary.
constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};
// Raise this when the fields, their order or the piece layout change, so that Parse refuses older
// files instead of misreading them.
constexpr uint32_t kVersion = 1;
// Magic (4 bytes), version (4) and checksum (8) make 16. The sum covers what follows, so storing
// it does not change it.
constexpr size_t kHashedFrom = 16;
constexpr size_t kAlign = 16;
// Parse tests the layer count against this before sizing a vector by it, so a wild count cannot
// request gigabytes.
constexpr uint32_t kMaxPieces = 1u << 16;

// Rounds up to a multiple of 16: 72 becomes 80, and 80 stays 80. The mask works because kAlign is
// a power of two.
size_t AlignUp(size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}

// A fast 64-bit checksum, word by word; it only has to notice damage, not resist forgery.
uint64_t Checksum(const unsigned char* bytes, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull ^ (size * 0x9e3779b97f4a7c15ull);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // Multiplying carries a change towards the higher bits only; this folds them back down so
        // the next round spreads them again.
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes go in singly: 19 bytes take two rounds above and three here.
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    h ^= h >> 32;
    return h;
}

// Put copies a value's raw memory, so give it plain numbers; a struct would bring its padding
// bytes into the file.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        out.append(p, sizeof(T));
    }
    std::string out;
};

// Reads back what Writer::Put wrote. The start must not lie past the end of the bytes, because the
// bounds check subtracts unsigned sizes and would wrap. A failed Get leaves both the value and the
// position unchanged.
class Reader {
public:
    Reader(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    size_t at() const { return at_; }

private:
    std::string_view bytes_;
    size_t at_;
};

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// Detour rounds each section of a layer or tile up to 4 bytes, so 5 becomes 8. The result is an
// int; kMaxCount keeps the tile sections well within its range.
int Align4(size_t n) {
    return static_cast<int>((n + 3) & ~size_t(3));
}

// A compact voxel layer: its header, then heights, areas and connections, one byte per cell each.
bool CheckLayer(unsigned char* bytes, uint32_t size, const NavMeshParams& p, std::string& error) {
    const int headerSize = Align4(sizeof(dtTileCacheLayerHeader));
    // Must come before the header is read, as the cast itself checks nothing.
    if (size < static_cast<uint32_t>(headerSize)) {
        error = "a layer is shorter than its header";
        return false;
    }
    auto* h = reinterpret_cast<dtTileCacheLayerHeader*>(bytes);
    if (h->magic != DT_TILECACHE_MAGIC || h->version != DT_TILECACHE_VERSION) {
        error = "a layer has the wrong format";
        return false;
    }
    const int w = h->width, d = h->height;
    // The cell ranges are inclusive, so a maximum equal to the width or height is already one cell
    // outside.
    if (w < 1 || d < 1 || h->minx > h->maxx || h->maxx >= w || h->miny > h->maxy || h->maxy >= d ||
        h->hmin > h->hmax || h->tx < 0 || h->tx >= p.tilesX || h->ty < 0 || h->ty >= p.tilesZ ||
        h->tlayer < 0 || h->tlayer > 255 || !Finite(h->bmin, 3) || !Finite(h->bmax, 3)) {
        error = "a layer's header is out of range";
        return false;
    }
    const size_t grid = static_cast<size_t>(w) * static_cast<size_t>(d);
    // Width and height are single bytes, so the product cannot overflow. A 64 by 64 grid needs
    // exactly 3 * 4096 = 12288 bytes after the header.
    if (size != headerSize + grid * 3) {
        error = "a layer's size does not match its grid";
        return false;
    }
    // A connection leading out of the grid would make the tile builder read past it.
    unsigned char* cons = bytes + headerSize + grid * 2;
    // Bits 0 to 3 stand for neighbours at -x, +z, +x and -z. Each is cleared in place on the
    // border it would cross, and the upper four bits, Detour's portal marks, are kept.
    for (int z = 0; z < d; ++z) {
        for (int x = 0; x < w; ++x) {
            unsigned char& c = cons[x + z * w];
            if (x == 0) c &= static_cast<unsigned char>(~0x01);
            if (z == d - 1) c &= static_cast<unsigned char>(~0x02);
            if (x == w - 1) c &= static_cast<unsigned char>(~0x04);
            if (z == 0) c &= static_cast<unsigned char>(~0x08);
        }
    }
    return true;
}

// A Detour mesh tile: header, vertices, polygons, links, detail meshes, detail vertices and
// triangles; no bounding-volume tree and no off-mesh links.
bool CheckTile(const unsigned char* bytes, uint32_t size, const NavMeshParams& p, std::string& error) {
    const int headerSize = Align4(sizeof(dtMeshHeader));
    // Set up front for the bare returns below. It stays set when the tile passes, so only the
    // return value tells the outcome.
    error = "a mesh tile is damaged";
    if (size < static_cast<uint32_t>(headerSize)) return false;
    const auto* h = reinterpret_cast<const dtMeshHeader*>(bytes);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) {
        error = "a mesh tile has the wrong format";
        return false;
    }
    // Bounding the counts first keeps the size arithmetic below from overflowing: the vertices,
    // for one, take at most 12 * 1048576 = 12582912 bytes.
    constexpr int kMaxCount = 1 << 20;
    const int counts[] = {h->polyCount,       h->vertCount,      h->maxLinkCount, h->detailMeshCount,
                          h->detailVertCount, h->detailTriCount, h->bvNodeCount,  h->offMeshConCount};
    for (int c : counts) {
        if (c < 0 || c > kMaxCount) return false;
    }
    // The loop below looks up detail meshes by polygon number, so there must be exactly one per
    // polygon.
    if (h->bvNodeCount != 0 || h->offMeshConCount != 0 || h->detailMeshCount != h->polyCount) return false;
    if (h->x < 0 || h->x >= p.tilesX || h->y < 0 || h->y >= p.tilesZ || h->layer < 0 || h->layer > 255)
        return false;
    if (!Finite(h->bmin, 3) || !Finite(h->bmax, 3)) return false;
    // These offsets must follow the order and rounding Detour itself uses, or the checks would
    // look at other bytes than the ones it reads.
    const size_t vertsAt = headerSize;
    const size_t polysAt = vertsAt + Align4(sizeof(float) * 3 * h->vertCount);
    const size_t linksAt = polysAt + Align4(sizeof(dtPoly) * h->polyCount);
    const size_t detailAt = linksAt + Align4(sizeof(dtLink) * h->maxLinkCount);
    const size_t detailVertsAt = detailAt + Align4(sizeof(dtPolyDetail) * h->detailMeshCount);
    const size_t detailTrisAt = detailVertsAt + Align4(sizeof(float) * 3 * h->detailVertCount);
    const size_t end = detailTrisAt + Align4(4 * static_cast<size_t>(h->detailTriCount));
    // An exact match proves that the sections end inside the buffer, which the pointers below rely
    // on.
    if (end != size) {
        error = "a mesh tile's size does not match its counts";
        return false;
    }
    const auto* verts = reinterpret_cast<const float*>(bytes + vertsAt);
    if (!Finite(verts, 3 * h->vertCount)) return false;
    const auto* detailVerts = reinterpret_cast<const float*>(bytes + detailVertsAt);
    if (!Finite(detailVerts, 3 * h->detailVertCount)) return false;
    const auto* polys = reinterpret_cast<const dtPoly*>(bytes + polysAt);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(bytes + detailAt);
    const unsigned char* tris = bytes + detailTrisAt;
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& poly = polys[i];
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        if (poly.getType() != DT_POLYTYPE_GROUND) return false;
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h->vertCount) return false;
            const unsigned short nei = poly.neis[j];
            // Neighbours are numbered from 1, with 0 for none, so polyCount itself is valid. With
            // DT_EXT_LINK set the value describes a tile border, not a polygon.
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h->polyCount) return false;
        }
        const dtPolyDetail& dm = details[i];
        // Added in 64 bits, because a base near 2^32 would wrap to a small sum and pass.
        if (static_cast<uint64_t>(dm.vertBase) + dm.vertCount > static_cast<uint64_t>(h->detailVertCount) ||
            static_cast<uint64_t>(dm.triBase) + dm.triCount > static_cast<uint64_t>(h->detailTriCount))
            return false;
        for (int t = 0; t < dm.triCount; ++t) {
            const unsigned char* tri = tris + 4 * (static_cast<size_t>(dm.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                // Indices below poly.vertCount pick the polygon's own corners and the rest its
                // detail vertices: with 5 and 2, 0 to 6 are valid. The fourth byte holds edge
                // flags, so it is not tested.
                if (tri[k] >= poly.vertCount + dm.vertCount) return false;
            }
        }
    }
    return true;
}

}  // namespace

// Pieces hold offsets, so they survive the buffer moving as it grows. Pointers from Bytes do not,
// and `bytes` must not point into this object's own storage, which the resize may free before the
// copy.
NavMeshData::Piece NavMeshData::Append(const unsigned char* bytes, size_t size) {
    const size_t at = AlignUp(storage_.size());
    storage_.resize(at + size);
    if (size) std::memcpy(storage_.data() + at, bytes, size);
    return {static_cast<uint32_t>(at), static_cast<uint32_t>(size)};
}

std::string NavMeshData::Serialize() const {
    Writer w;
    w.out.append(kMagic, 4);
    w.Put(kVersion);
    w.Put(uint64_t{0});  // the checksum, filled in last
    for (float v : params.origin)
        w.Put(v);
    w.Put(params.cellSize);
    w.Put(params.cellHeight);
    w.Put(params.tileCells);
    w.Put(params.tilesX);
    w.Put(params.tilesZ);
    w.Put(params.agentRadius);
    w.Put(params.agentHeight);
    w.Put(params.agentMaxClimb);
    w.Put(params.maxSimplificationError);
    w.Put(static_cast<uint32_t>(layers_.size()));
    w.Put(static_cast<uint32_t>(tiles_.size()));
    // Offsets are not stored, as Parse finds them by the same rounding. The fields end at byte 72;
    // with one layer and one tile the sizes end at 80, where the first piece starts.
    for (const Piece& piece : layers_)
        w.Put(piece.size);
    for (const Piece& piece : tiles_)
        w.Put(piece.size);
    for (const std::vector<Piece>* list : {&layers_, &tiles_}) {
        for (const Piece& piece : *list) {
            // Padding goes before a piece and not after the last, which is why Parse can demand
            // that the last piece ends the file.
            w.out.resize(AlignUp(w.out.size()), '\0');
            w.out.append(reinterpret_cast<const char*>(storage_.data() + piece.offset), piece.size);
        }
    }
    const uint64_t sum = Checksum(reinterpret_cast<const unsigned char*>(w.out.data()) + kHashedFrom,
                                  w.out.size() - kHashedFrom);
    std::memcpy(w.out.data() + 8, &sum, 8);
    // Returning a member does not move it implicitly; without std::move the whole file would be
    // copied.
    return std::move(w.out);
}

std::optional<NavMeshData> NavMeshData::Parse(std::string_view file, std::string& error) {
    if (file.size() < kHashedFrom || std::memcmp(file.data(), kMagic, 4) != 0) {
        error = "not a navigation mesh file";
        return std::nullopt;
    }
    Reader r(file, 4);
    uint32_t version = 0;
    uint64_t sum = 0;
    r.Get(version);
    r.Get(sum);
    // Tested before the checksum, so a file in another format is reported as such and not as
    // damaged.
    if (version != kVersion) {
        error = "made by another version of the baker (" + std::to_string(version) + ")";
        return std::nullopt;
    }
    if (Checksum(reinterpret_cast<const unsigned char*>(file.data()) + kHashedFrom,
                 file.size() - kHashedFrom) != sum) {
        error = "the file is damaged (checksum mismatch)";
        return std::nullopt;
    }
    NavMeshData data;
    NavMeshParams& p = data.params;
    uint32_t layerCount = 0, tileCount = 0;
    bool ok = true;
    for (float& v : p.origin)
        ok = ok && r.Get(v);
    ok = ok && r.Get(p.cellSize) && r.Get(p.cellHeight) && r.Get(p.tileCells) && r.Get(p.tilesX) &&
         r.Get(p.tilesZ) && r.Get(p.agentRadius) && r.Get(p.agentHeight) && r.Get(p.agentMaxClimb) &&
         r.Get(p.maxSimplificationError) && r.Get(layerCount) && r.Get(tileCount);
    const float values[] = {p.origin[0],   p.origin[1],     p.origin[2],
                            p.cellSize,    p.cellHeight,    p.agentRadius,
                            p.agentHeight, p.agentMaxClimb, p.maxSimplificationError};
    // tileCells stops at 255 because a layer header stores its grid size in single bytes. There
    // may be fewer tiles than layers, but not more.
    if (!ok || !Finite(values, 9) || !(p.cellSize > 0) || !(p.cellHeight > 0) || p.tileCells < 1 ||
        p.tileCells > 255 || p.tilesX < 0 || p.tilesZ < 0 || p.tilesX > 4096 || p.tilesZ > 4096 ||
        layerCount > kMaxPieces || tileCount > layerCount) {
        error = "the file's header is out of range";
        return std::nullopt;
    }
    std::vector<uint32_t> sizes(layerCount + tileCount);
    for (uint32_t& s : sizes) {
        if (!r.Get(s)) {
            error = "the file is truncated";
            return std::nullopt;
        }
    }
    size_t at = r.at();
    // The whole file is kept, header included, so positions in the file serve directly as piece
    // offsets.
    data.storage_.assign(file.begin(), file.end());
    for (size_t i = 0; i < sizes.size(); ++i) {
        at = AlignUp(at);
        // Rounding can carry `at` past the end; testing that first keeps the unsigned subtraction
        // from wrapping.
        if (at > file.size() || file.size() - at < sizes[i]) {
            error = "the file is truncated";
            return std::nullopt;
        }
        const Piece piece{static_cast<uint32_t>(at), sizes[i]};
        (i < layerCount ? data.layers_ : data.tiles_).push_back(piece);
        at += sizes[i];
    }
    if (at != file.size()) {
        error = "the file has bytes after its last tile";
        return std::nullopt;
    }
    // Contents are read only now that the pieces are known to lie inside the buffer. CheckLayer
    // edits the copy in storage_, not `file`.
    for (const Piece& piece : data.layers_) {
        if (!CheckLayer(data.Bytes(piece), piece.size, p, error)) return std::nullopt;
    }
    for (const Piece& piece : data.tiles_) {
        if (!CheckTile(data.Bytes(piece), piece.size, p, error)) return std::nullopt;
    }
    return data;
}

}  // namespace engine
