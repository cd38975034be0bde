// The baked mesh file: what goes in comes back, and damaged or forged files are refused with a
// reason before Detour reads them.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavFixtures.h"

namespace navtest {
namespace {

using engine::NavMeshData;

// Bakes the ten-step staircase before each test and keeps it both as an object and as its
// serialized bytes. The round-trip test parses those bytes and compares paths on both meshes. The
// refusal test feeds altered bytes to Parse, either edited raw or passed through Forge, which
// edits the parsed data in place and serializes it again. The last test forges layer grids that
// Parse accepts, then has an obstacle carve them.
class NavMeshDataTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        baked_ = Bake(Stairs());
        // Later code indexes layers()[0] and tiles()[0] without checking, so an empty bake has to
        // end the test here.
        ASSERT_FALSE(baked_.layers().empty());
        ASSERT_FALSE(baked_.tiles().empty());
        file_ = baked_.Serialize();
    }
    NavMeshData baked_;
    std::string file_;
};

TEST_F(NavMeshDataTest, WhatIsWrittenReadsBackTheSameAndLoads) {
    std::string error;
    std::optional<NavMeshData> parsed = NavMeshData::Parse(file_, error);
    ASSERT_TRUE(parsed) << error;
    // Comparing the whole byte string covers every field that Serialize writes. The checks on
    // parsed must all come before the std::move below.
    EXPECT_EQ(parsed->Serialize(), file_);
    EXPECT_EQ(parsed->layers().size(), baked_.layers().size());
    EXPECT_EQ(parsed->params.tilesX, baked_.params.tilesX);

    ASSERT_TRUE(Nav().UseMesh(std::move(*parsed), "Stairs"));
    engine::NavMeshPath fromFile;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({2, 0, 1}, {11, 1.8f, 1}, -1, fromFile));
    ASSERT_TRUE(Nav().UseMesh(baked_, "Stairs"));
    engine::NavMeshPath fromBake;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({2, 0, 1}, {11, 1.8f, 1}, -1, fromBake));
    // Corners are compared exactly, with no tolerance, since both meshes should hold the same
    // bytes.
    EXPECT_EQ(fromFile.corners, fromBake.corners);
}

// Changes a parsed copy and writes it again, with a fresh checksum: a forgery the checksum cannot catch.
std::string Forge(const std::string& file, const std::function<void(NavMeshData&)>& change) {
    std::string error;
    std::optional<NavMeshData> data = NavMeshData::Parse(file, error);
    EXPECT_TRUE(data) << error;
    change(*data);
    return data->Serialize();
}

// The reference points into the data's own bytes, so a write through it changes what Serialize
// puts out.
dtMeshHeader& FirstTile(NavMeshData& d) {
    return *reinterpret_cast<dtMeshHeader*>(d.Bytes(d.tiles()[0]));
}

// A Detour tile stores its header, then its vertices, then its polygons, each section padded to 4
// bytes. Vertices take three floats each, so 10 of them fill 120 bytes. The offset depends on
// vertCount, so find the polygons before changing that count.
dtPoly* Polys(NavMeshData& d) {
    const int headerSize = (sizeof(dtMeshHeader) + 3) & ~3;
    const int vertsSize = (static_cast<int>(sizeof(float)) * 3 * FirstTile(d).vertCount + 3) & ~3;
    return reinterpret_cast<dtPoly*>(d.Bytes(d.tiles()[0]) + headerSize + vertsSize);
}

TEST_F(NavMeshDataTest, DamagedOrForgedFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* reason;
    };
    // The raw edits come first and the forged ones after. The version case leaves the old checksum
    // in place yet expects the version message, so Parse has to check the version before the
    // checksum.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a navigation mesh file"},
        {"another format", [](std::string f) { return f.replace(0, 4, "RIFF"); },
         "not a navigation mesh file"},
        {"another version", [](std::string f) { return (f[4] = 9, f); },
         "made by another version of the baker (9)"},
        {"truncated", [](std::string f) { return f.substr(0, f.size() - 1); }, "checksum mismatch"},
        {"a flipped bit", [](std::string f) { return (f[f.size() / 2] ^= 0x10, f); }, "checksum mismatch"},
        {"a byte too many", [](std::string f) { return f + '\0'; }, "checksum mismatch"},
        {"a polygon corner out of range",
         [](std::string f) { return Forge(f, [](NavMeshData& d) { Polys(d)[0].verts[1] = 60000; }); },
         "a mesh tile is damaged"},
        {"a neighbour out of range",
         [](std::string f) { return Forge(f, [](NavMeshData& d) { Polys(d)[0].neis[0] = 4000; }); },
         "a mesh tile is damaged"},
        {"counts that do not match the size",
         [](std::string f) { return Forge(f, [](NavMeshData& d) { FirstTile(d).vertCount += 1; }); },
         "a mesh tile's size does not match its counts"},
        {"a tile outside the grid",
         [](std::string f) { return Forge(f, [](NavMeshData& d) { FirstTile(d).x = 99; }); },
         "a mesh tile is damaged"},
        {"a layer of another size",
         [](std::string f) {
             return Forge(f, [](NavMeshData& d) {
                 reinterpret_cast<dtTileCacheLayerHeader*>(d.Bytes(d.layers()[0]))->width -= 1;
             });
         },
         "a layer's header is out of range"},
        {"a layer grid that does not fit",
         [](std::string f) {
             return Forge(f, [](NavMeshData& d) {
                 auto* h = reinterpret_cast<dtTileCacheLayerHeader*>(d.Bytes(d.layers()[0]));
                 // The height stays above maxy, so the header agrees with itself and only the size
                 // of the grids gives it away: a maxy of 47 gives a height of 49.
                 h->height = static_cast<unsigned char>(h->maxy + 2);
             });
         },
         "a layer's size does not match its grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Each damage function takes its string by value, so file_ stays intact for the next case.
        EXPECT_FALSE(NavMeshData::Parse(c.damage(file_), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(NavMeshDataTest, ConnectionsLeadingOutOfALayerAreCutBeforeCarvingRebuildsIt) {
    // Every cell claims a neighbour on every side, also at the edges, where none exists.
    const std::string forged = Forge(file_, [](NavMeshData& d) {
        for (const NavMeshData::Piece& layer : d.layers()) {
            unsigned char* bytes = d.Bytes(layer);
            const auto* h = reinterpret_cast<const dtTileCacheLayerHeader*>(bytes);
            const size_t grid = static_cast<size_t>(h->width) * h->height;
            // Three grids of width x height bytes follow the padded header: heights, areas and
            // connections. Skipping two of them reaches the connections, where 0x0f sets the four
            // neighbour bits and clears the portal bits above them.
            std::memset(bytes + ((sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3)) + 2 * grid, 0x0f, grid);
        }
    });
    std::string error;
    std::optional<NavMeshData> data = NavMeshData::Parse(forged, error);
    ASSERT_TRUE(data) << error;
    ASSERT_TRUE(Nav().UseMesh(std::move(*data), "Forged"));
    // Carving rebuilds the tiles from those layers (under the address sanitizer, a read outside a
    // grid would stop the test here).
    engine::GameObject* go = engine::GameObject::Create("Block");
    go->transform().SetPosition({4, 0, 1});
    auto* block = go->AddComponent<engine::NavMeshObstacle>();
    // The level covers only x 0..12 and z 0..2, so this box reaches over all of it and touches
    // every tile.
    block->SetSize({20, 10, 20});
    Step();
    EXPECT_TRUE(block->isCarved());
}

}  // namespace
}  // namespace navtest
