// NavMeshData: a baked navigation mesh as the baker writes it (NavMeshes/<Level>.navmesh) and the
// game loads it. It holds, per tile layer, the compact voxel layer that obstacles are carved into at
// run time and the ready-built mesh tile, so loading needs no rebuilding.
//
// Parse checks everything Detour would trust blindly (sizes, counts, indices, a checksum of the
// whole file), so a corrupt or truncated file is refused with a reason instead of crashing a query.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NavMeshParams {
    float origin[3] = {0, 0, 0};  // world position of tile (0, 0)'s corner, metres
    float cellSize = 0.1f;        // metres
    float cellHeight = 0.05f;     // metres
    int32_t tileCells = 64;       // tile side in cells
    int32_t tilesX = 0, tilesZ = 0;
    float agentRadius = 0.4f;  // metres
    float agentHeight = 1.9f;  // metres
    float agentMaxClimb = 0.4f;
    float maxSimplificationError = 1.3f;  // cells
};

class NavMeshData {
public:
    // Bytes of one layer or one mesh tile inside the data, 16-byte aligned.
    struct Piece {
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    NavMeshParams params;

    void AddLayer(const unsigned char* bytes, size_t size) { layers_.push_back(Append(bytes, size)); }
    void AddTile(const unsigned char* bytes, size_t size) { tiles_.push_back(Append(bytes, size)); }
    const std::vector<Piece>& layers() const { return layers_; }
    const std::vector<Piece>& tiles() const { return tiles_; }
    // Detour patches the links of a tile it adds in place, so it needs them writable.
    unsigned char* Bytes(const Piece& piece) { return storage_.data() + piece.offset; }
    const unsigned char* Bytes(const Piece& piece) const { return storage_.data() + piece.offset; }

    // The file's bytes.
    std::string Serialize() const;
    // Null, with `error` saying what is wrong, unless `file` is a complete, sound mesh file.
    static std::optional<NavMeshData> Parse(std::string_view file, std::string& error);

private:
    Piece Append(const unsigned char* bytes, size_t size);

    std::vector<unsigned char> storage_;
    std::vector<Piece> layers_;
    std::vector<Piece> tiles_;
};

}  // namespace engine
