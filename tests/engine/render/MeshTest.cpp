/*
 * Checks mesh data without drawing it: the built-in primitives, the rules for geometry passed in
 * by a caller, the OBJ parser, and the lookup that serves both primitives and files. Primitives
 * and parsed files go through the same outward-facing check, as both must follow one winding rule.
 * The parser takes text and returns either a mesh or an error message, so its tests need no files;
 * the lookup tests do, and run with an engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjMeshFile.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The expected bounds are in the mesh's own space, before any transform. The name is passed to
// Mesh::Primitive() as it stands, and upper and lower case matter there.
struct PrimitiveCase {
    const char* name;
    Vec3 min;
    Vec3 max;
};

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces out: its winding normal agrees with its vertex normals. A reversed face
// would be culled from outside and show from inside.
void ExpectFacesOutward(const Mesh& m) {
    const auto& p = m.positions();
    const auto& n = m.normals();
    // Normals and uvs run parallel to the positions, so the sizes are checked before the loop uses
    // one index for both arrays. A failed ASSERT leaves this helper alone; the calling test is
    // marked as failed but runs on.
    ASSERT_EQ(n.size(), p.size());
    ASSERT_EQ(m.uvs().size(), p.size());
    ASSERT_EQ(m.indices().size() % 3, 0u);
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        const uint32_t a = m.indices()[t], b = m.indices()[t + 1], c = m.indices()[t + 2];
        ASSERT_LT(std::max({a, b, c}), p.size());
        // For a = (0,0,0), b = (0,1,0), c = (1,0,0) the cross product is (0,0,-1). With three
        // normals of (0,0,-1) the dot product is 3, so the triangle passes; swapping b and c gives
        // -3. A triangle without area gives 0 and fails as well.
        const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        ASSERT_GT(glm::dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << t / 3;
    }
    for (const Vec3& v : n)
        ASSERT_NEAR(glm::length(v), 1.0f, 1e-4f);
}

}  // namespace

TEST_P(PrimitiveShape, HasUnitSizeAndOutwardFaces) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<const Mesh> m = Mesh::Primitive(c.name);
    ASSERT_TRUE(m);
    // An empty mesh would pass the facing check without a single triangle being looked at.
    EXPECT_GT(m->triangleCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m->boundsMin()[i], c.min[i], 1e-4f) << c.name << " axis " << i;
        EXPECT_NEAR(m->boundsMax()[i], c.max[i], 1e-4f) << c.name << " axis " << i;
    }
    ExpectFacesOutward(*m);
    // The bounding sphere holds every vertex.
    for (const Vec3& p : m->positions())
        EXPECT_LE(glm::length(p - m->boundsCenter()), m->boundsRadius() + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveShape,
                         ::testing::Values(PrimitiveCase{"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{"Plane", {-5, 0, -5}, {5, 0, 5}},
                                           PrimitiveCase{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With its normal along -Z, a quad placed in front of an unrotated camera, which looks along +Z,
// shows its front.
TEST(Mesh, PlaneFacesUpAndQuadFacesBack) {
    for (const Vec3& n : Mesh::Primitive("Plane")->normals())
        EXPECT_EQ(n, Vec3(0, 1, 0));
    for (const Vec3& n : Mesh::Primitive("Quad")->normals())
        EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(Mesh, PrimitivesAreSharedAndUnknownNamesAreNull) {
    // Equal pointers mean that both calls return one mesh, not two alike.
    EXPECT_EQ(Mesh::Primitive("Box"), Mesh::Primitive("Box"));
    EXPECT_EQ(Mesh::Primitive("box"), nullptr);
    EXPECT_EQ(Mesh::Primitive(""), nullptr);
}

TEST(Mesh, RefusesGeometryWithIndicesOutOfRange) {
    Mesh m;
    // Two positions allow the indices 0 and 1, so 2 is out of range.
    EXPECT_FALSE(m.TrySetGeometry({{0, 0, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2}));
    // One normal for three positions: normals may be left out, but a list that is given must match
    // the positions.
    EXPECT_FALSE(m.TrySetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}, {}, {0, 1, 2}));
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(m.TrySetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1}));
    EXPECT_TRUE(m.TrySetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2}));
    EXPECT_EQ(m.triangleCount(), 1u);
}

TEST(ObjMeshFile, ReadsFacesMirroredIntoOurHandednessFacingOut) {
    // A unit quad in the file's XY plane facing the file's +Z (right-handed, counter-clockwise),
    // with negative indices on the second face.
    const char* text =
        "# quad\n"
        "o Quad\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1\n"
        "f -4/-4/-1 -2/-2/-1 -1/-1/-1\n";
    std::string error;
    std::optional<Mesh> m = ParseObjMesh(text, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->triangleCount(), 2u);
    // Negative indices count back from the latest entry: with four vertices, -4 is the first, -2
    // the third and -1 the fourth. The first and third corners recur with the same position, uv
    // and normal, so six corners need four vertices.
    EXPECT_EQ(m->positions().size(), 4u);  // corners shared between the two faces
    // X is mirrored; the file's +Z normal stays +Z.
    EXPECT_FLOAT_EQ(m->boundsMin().x, -1.0f);
    EXPECT_FLOAT_EQ(m->boundsMax().x, 0.0f);
    EXPECT_EQ(m->normals()[0], Vec3(0, 0, 1));
    // Mirroring X also flips the winding. In file order the first face becomes (0,0,0), (-1,0,0),
    // (-1,1,0), whose cross product points along -Z, against the +Z normal. The parser therefore
    // has to reverse the corner order too.
    ExpectFacesOutward(*m);
}

TEST(ObjMeshFile, ComputesNormalsWhenTheFileHasNone) {
    std::string error;
    std::optional<Mesh> m = ParseObjMesh("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->triangleCount(), 2u);
    ExpectFacesOutward(*m);
    // The file's corners give (1,0,0) x (1,1,0) = (0,0,1), and mirroring X leaves that direction
    // as it is.
    EXPECT_NEAR(m->normals()[0].z, 1.0f, 1e-5f);
}

struct BadObj {
    const char* text;
    const char* error;
};

class ObjMeshFileRejects : public ::testing::TestWithParam<BadObj> {};

TEST_P(ObjMeshFileRejects, WithTheLineAndTheProblem) {
    std::string error;
    EXPECT_FALSE(ParseObjMesh(GetParam().text, error));
    // The whole message is compared, so a change of wording in the parser must be repeated in the
    // table below.
    EXPECT_EQ(error, GetParam().error);
}

// Lines and indices count from 1, so with three vertices both 4 and 0 are refused. The texture and
// normal cases fail because their text has no vt or vn lines, and the message quotes the corner as
// written. A file without faces is reported without a line number.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ObjMeshFileRejects,
    ::testing::Values(BadObj{"", "no faces"}, BadObj{"v 0 0 0\n", "no faces"},
                      BadObj{"v 0 0\n", "line 1: a vertex needs three numbers"},
                      BadObj{"v 0 0 x\n", "line 1: a vertex needs three numbers"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: bad vertex index '4'"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "line 4: bad vertex index '0'"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2 3\n", "line 4: bad texture index '1/1'"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//2 2 3\n", "line 4: bad normal index '1//2'"},
                      BadObj{"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
                      BadObj{"v nan 0 0\n", "line 1: a vertex needs three numbers"}),
    testsupport::IndexedName([](const BadObj& c) { return std::string(c.error); }));

class MeshFiles : public testsupport::EngineTest {};

TEST_F(MeshFiles, FindLoadsAFileOnceAndLogsAMissingOneOnce) {
    std::shared_ptr<const Mesh> a = Mesh::Find("Meshes/TestWedge.obj");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, Mesh::Find("Meshes/TestWedge.obj"));
    EXPECT_EQ(Mesh::Find("Sphere"), Mesh::Primitive("Sphere"));

    // Starts after the successful lookups, so the count below covers the missing file alone.
    LogCapture log;
    EXPECT_EQ(Mesh::Find("Meshes/Missing.obj"), nullptr);
    EXPECT_EQ(Mesh::Find("Meshes/Missing.obj"), nullptr);
    // The failed lookup is remembered: asking again returns null without a second error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[Mesh] not found: Meshes/Missing.obj"));
}
