// Queries on baked fixture levels: nearest points within a sphere and an area mask, area names,
// and which places the baked agent (0.4 m radius, 1.9 m tall, 0.35 m steps, 40 degree slopes) can
// reach.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavFixtures.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// The tests measure from points that a query has found on the mesh, not from fixed coordinates, so
// a baked surface a little above or inside the level's geometry does not shift the distances they
// check.
class NavMeshQueryTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        Use(Island());
        NavMeshHit hit;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // surface_ or edge_ unset.
        ASSERT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1.0f, NavMesh::AllAreas));
        surface_ = hit.position;
        // Asking at the surface's own height keeps the offset horizontal, so the nearest point is
        // the border point beside the floor and not one chosen by a height difference.
        ASSERT_TRUE(NavMesh::SamplePosition({12, surface_.y, 5}, hit, 3.0f, NavMesh::AllAreas));
        edge_ = hit.position;  // on the main floor's east edge
    }
    Vec3 surface_, edge_;
};

TEST_F(NavMeshQueryTest, NearestPointIsFoundOnlyWithinTheRadius) {
    struct Case {
        const char* name;
        std::function<Vec3(const Vec3& surface, const Vec3& edge)> point;
        float radius;
        bool found;
    };
    // The paired radii lie 1 cm to either side of the true distance: a point 0.5 m up is found
    // with 0.51 and missed with 0.49. The last two cases hold input that no distance can satisfy,
    // which has to come back as not found.
    const Case cases[] = {
        {"above, inside", [](const Vec3& s, const Vec3&) { return s + Vec3(0, 0.5f, 0); }, 0.51f, true},
        {"above, outside", [](const Vec3& s, const Vec3&) { return s + Vec3(0, 0.5f, 0); }, 0.49f, false},
        {"below, inside", [](const Vec3& s, const Vec3&) { return s - Vec3(0, 0.3f, 0); }, 0.31f, true},
        {"below, outside", [](const Vec3& s, const Vec3&) { return s - Vec3(0, 0.3f, 0); }, 0.29f, false},
        {"beside, inside", [](const Vec3&, const Vec3& e) { return e + Vec3(1, 0, 0); }, 1.01f, true},
        {"beside, outside", [](const Vec3&, const Vec3& e) { return e + Vec3(1, 0, 0); }, 0.99f, false},
        // Inside the search box on both axes, but 0.85 m away: outside the sphere.
        {"box corner", [](const Vec3&, const Vec3& e) { return e + Vec3(0.6f, 0.6f, 0); }, 0.7f, false},
        {"box corner, larger", [](const Vec3&, const Vec3& e) { return e + Vec3(0.6f, 0.6f, 0); }, 0.86f,
         true},
        {"not a number", [](const Vec3& s, const Vec3&) { return Vec3(NAN, s.y, s.z); }, 1.0f, false},
        {"negative radius", [](const Vec3& s, const Vec3&) { return s; }, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 point = c.point(surface_, edge_);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(point, hit, c.radius, NavMesh::AllAreas), c.found);
        // The flag in the hit must agree with the return value on failure too, so a caller may
        // test either one.
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.radius);
            // The reported distance runs in three dimensions from the point asked for to the point
            // found, not along the floor.
            EXPECT_NEAR(hit.distance, engine::math::Distance(point, hit.position), 1e-4f);
            // The hit's mask is a bit set, not an index: area 0 is reported as 1 << 0 = 1.
            EXPECT_EQ(hit.mask, 1);
        }
    }
}

TEST_F(NavMeshQueryTest, AreaMaskLetsOnlyItsAreasThrough) {
    // The floor is area 0, so a mask passes only if bit 0 is set. AllAreas and 1 have it; 0, 1 <<
    // 1 = 2 and ~1, which is every bit but that one, do not.
    const struct {
        int32_t mask;
        bool found;
    } cases[] = {{NavMesh::AllAreas, true}, {1 << 0, true}, {0, false}, {1 << 1, false}, {~1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(surface_ + Vec3(0, 0.2f, 0), hit, 1.0f, c.mask), c.found);
        NavMeshPath path;
        // With the floor's area masked out the call itself returns false. That differs from a
        // target that cannot be reached, which returns true with a partial path.
        EXPECT_EQ(NavMesh::CalculatePath(surface_, surface_ + Vec3(2, 0, 2), c.mask, path), c.found);
    }
}

// The lookup is case-sensitive and answers -1 for an unknown or empty name, because 0 is a real
// area. A caller has to check for -1 before shifting by the result to build a mask.
TEST_F(NavMeshQueryTest, AreasAreFoundByTheirExactName) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
}

TEST_F(NavMeshQueryTest, WithoutAMeshNothingIsFound) {
    // surface_ is a plain position and outlives the mesh. With a radius of 5 m around a point that
    // was on the mesh, the missing mesh is what makes the queries fail.
    Nav().UnloadMesh();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(surface_, hit, 5.0f, NavMesh::AllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(surface_, surface_ + Vec3(1, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    // The area names are project settings, there without a mesh.
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
}

// Where the baked agent can go: slopes, steps, head room, door widths, gaps.
class NavReachTest : public NavTest {};

// Each case bakes its own level. The targets lie at the top of the climb: ten steps of 0.18 m give
// 1.8 and ten of 0.45 m give 4.5. The 0.18 m steps are under the agent's 0.35 m limit, the 0.45 m
// ones over it.
TEST_F(NavReachTest, TheBakedAgentReachesWhatItShouldAndNoMore) {
    struct Case {
        const char* name;
        NavBakeGeometry level;
        Vec3 from, to;
        NavMeshPathStatus status;
    };
    std::vector<Case> cases;
    cases.push_back({"around a corner", LCorridor(), {1, 0, 1}, {9, 0, 9}, NavMeshPathStatus::PathComplete});
    cases.push_back({"over a 4 m gap", Island(), {2, 0, 2}, {16, 0, 2}, NavMeshPathStatus::PathPartial});
    cases.push_back(
        {"up a 20 degree ramp", Ramps(), {2, 0, 2}, {12, 1.46f, 2}, NavMeshPathStatus::PathComplete});
    cases.push_back(
        {"up a 50 degree ramp", Ramps(), {2, 0, 8}, {10, 2.38f, 8}, NavMeshPathStatus::PathPartial});
    cases.push_back(
        {"up 18 cm stairs", Stairs(0.18f), {2, 0, 1}, {11, 1.8f, 1}, NavMeshPathStatus::PathComplete});
    cases.push_back(
        {"up 45 cm steps", Stairs(0.45f), {2, 0, 1}, {11, 4.5f, 1}, NavMeshPathStatus::PathPartial});
    cases.push_back({"through a 1.2 m crawl gap",
                     LowCeiling(1.2f),
                     {1, 0, 1},
                     {11, 0, 1},
                     NavMeshPathStatus::PathPartial});
    cases.push_back(
        {"under a 2.2 m ceiling", LowCeiling(2.2f), {1, 0, 1}, {11, 0, 1}, NavMeshPathStatus::PathComplete});
    cases.push_back(
        {"through a 1 m doorway", Doorway(), {2, 0, 2.5f}, {8, 0, 2.5f}, NavMeshPathStatus::PathComplete});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.level);
        NavMeshPath path;
        // A target out of reach is no failure: the call returns true, and only the status tells a
        // partial path from a complete one.
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, c.status);
        ASSERT_GE(path.corners.size(), 2u);
        // The end is compared in x and z only, so the mesh's height error does not count. A
        // complete path must end within 5 cm of the target and a partial one more than 0.5 m
        // short, which leaves no doubtful range between them.
        if (c.status == NavMeshPathStatus::PathComplete) {
            EXPECT_LT(std::hypot(path.corners.back().x - c.to.x, path.corners.back().z - c.to.z), 0.05f);
        } else {
            EXPECT_GT(std::hypot(path.corners.back().x - c.to.x, path.corners.back().z - c.to.z), 0.5f);
        }
    }
}

// A 1 m opening less the agent's radius on both sides leaves 1.0 - 2 * 0.4 = 0.2 m for its centre.
// Walls rounded to the voxel grid can use up so narrow a strip, hence the many offsets.
TEST_F(NavReachTest, ADoorwayOneMetreWidePassesWhereverItLiesOnTheVoxelGrid) {
    for (float shift : {0.0f, 0.01f, 0.025f, 0.05f, 0.075f, 0.099f, 0.33f}) {
        SCOPED_TRACE(shift);
        Use(Doorway(1.0f, shift));
        NavMeshPath path;
        ASSERT_TRUE(
            NavMesh::CalculatePath({2, 0, 2.5f + shift}, {8, 0, 2.5f + shift}, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    }
    // Narrower than the agent (0.8 m across): no way through.
    Use(Doorway(0.7f));
    NavMeshPath path;
    // The z of 2.35 keeps the ask in the middle of the narrower opening: 2 + 0.7 / 2, as 2.5 is 2
    // + 1.0 / 2 for the wide one.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 2.35f}, {8, 0, 2.35f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavReachTest, PathAroundACornerIsLongerThanTheStraightLine) {
    Use(LCorridor());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {9, 0, 9}, NavMesh::AllAreas, path));
    EXPECT_GE(path.corners.size(), 3u);  // start, the inner corner (one or two vertices), the end
    // The straight line is 8 * sqrt(2), about 11.31 m, so the path has to be longer than about
    // 11.81 m. One that cut through the corner would fail.
    EXPECT_GT(path.Length(), engine::math::Distance(Vec3(1, 0, 1), Vec3(9, 0, 9)) + 0.5f);
}

}  // namespace
}  // namespace navtest
