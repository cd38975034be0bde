// The developer tuning panel: the stored record read strictly and clamped, the patrol-speed slider
// reaching the agent at once, and a saved tuning applied at the next start of the scene.
#include "enemy/Enemy/EnemyTuner.h"

#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy/EnemyTuning.h"
#include "engine/core/DevTools.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Slider.h"
#include "support/CaseName.h"
#include "tests/enemy/EnemyRig.h"

namespace enemytest {
namespace {

// Takes the default tuning's own text and swaps the first match of `replace`. The match is exact,
// so a row must spell a member as ToJson() writes it, "12.0" and no space after the colon
// included. An empty `with` cuts the member out.
std::string Record(const std::string& replace = "", const std::string& with = "") {
    std::string s = EnemyTuning{}.ToJson();
    if (!replace.empty()) {
        const size_t at = s.find(replace);
        EXPECT_NE(at, std::string::npos);
        s.replace(at, replace.size(), with);
    }
    return s;
}

// The two numbers are the values expected after reading and default to the tuning's defaults, so a
// row names them only when clamping changes them. Rejected rows do not use them.
struct TuningCase {
    std::string name;
    std::string json;
    bool accepted;
    float viewDistance = 12, patrolSpeed = 2;
};

class StoredTuning : public ::testing::TestWithParam<TuningCase> {};

TEST_P(StoredTuning, ReadsStrictlyAndClampsToPlayableRanges) {
    const TuningCase& c = GetParam();
    std::string error;
    const std::optional<EnemyTuning> t = EnemyTuning::Parse(c.json, error);
    ASSERT_EQ(t.has_value(), c.accepted) << error;
    if (!t) return;
    EXPECT_FLOAT_EQ(t->viewDistance, c.viewDistance);
    EXPECT_FLOAT_EQ(t->patrolSpeed, c.patrolSpeed);
}

// Out of range and unreadable are different cases. 1e9 is a valid number and is clamped to 60, and
// -5 becomes 0, but 1e999 does not fit a double and the whole record is refused. A missing member
// is refused too, not filled with its default, and 1 does not count as true.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredTuning,
    ::testing::Values(
        TuningCase{"Defaults", Record(), true},
        TuningCase{"HugeViewDistance", Record("\"viewDistance\":12.0", "\"viewDistance\":1e9"), true, 60},
        TuningCase{"NegativeSpeed", Record("\"patrolSpeed\":2.0", "\"patrolSpeed\":-5"), true, 12, 0},
        TuningCase{"Overflowing", Record("\"viewDistance\":12.0", "\"viewDistance\":1e999"), false},
        TuningCase{"TextNumber", Record("\"viewDistance\":12.0", "\"viewDistance\":\"12\""), false},
        TuningCase{"MissingMember", Record("\"viewAngle\":70.0,", ""), false},
        TuningCase{"StunFlagNotBoolean",
                   Record("\"flashlightStunEnabled\":true", "\"flashlightStunEnabled\":1"), false},
        TuningCase{"Garbage", "{\"viewDistance\":", false}),
    testsupport::CaseName());

TEST(StoredTuningOrder, MembersAreWrittenInTheirStoredOrder) {
    const std::string s = EnemyTuning{}.ToJson();
    // Position 1 is right after the opening brace, so this member comes first with no space before
    // it.
    EXPECT_EQ(s.find("\"viewDistance\""), 1u);
    EXPECT_LT(s.find("\"chaseSpeed\""), s.find("\"flashlightStunEnabled\""));
    EXPECT_LT(s.find("\"flashlightStunEnabled\""), s.find("\"stunBuildRate\""));
    EXPECT_LT(s.find("\"flashlightEffectiveDistance\""), s.find("\"lookAlignmentNeeded\""));
}

// The player is about 14 m away and behind the enemy, beyond its 12 m sight, so the enemy stays on
// patrol and its agent runs at the patrol speed.
class Tuner : public EnemyRig {
protected:
    void SetUp() override {
        EnemyRig::SetUp();
        // A skip in SetUp() leaves out the test body, but TearDown() still runs, so Prefs::Close()
        // is then reached without a store having been opened.
        if (!engine::kDevTools) GTEST_SKIP() << "the tuning panel is a developer tool";
        // An in-memory store starts each test empty and leaves the machine's saved settings alone.
        // It must be open before a tuner starts and looks for a record.
        engine::Prefs::OpenInMemory();
        OpenFloor();
        MakePlayer({10, 0, 10});
        MakeEnemy({0, 0, 0}, 180);
    }
    void TearDown() override {
        engine::Prefs::Close();
        EnemyRig::TearDown();
    }
};

TEST_F(Tuner, ThePatrolSpeedSliderReachesTheAgentAtOnce) {
    auto* tuner = GameObject::Create("Tuner")->AddComponent<EnemyTuner>();
    Step();
    // No Step() follows, so the handler itself has to pass the speed on to the agent.
    tuner->UI_OnPatrolSpeed(3.3f);
    EXPECT_FLOAT_EQ(enemy->GetComponent<engine::NavMeshAgent>()->speed(), 3.3f);
    tuner->UI_OnViewDistance(std::nanf(""));
    EXPECT_FLOAT_EQ(enemy->viewDistance, 12.0f) << "not a number: ignored";
}

TEST_F(Tuner, ASavedTuningIsAppliedAndShownAtTheNextStart) {
    auto* tuner = GameObject::Create("Tuner")->AddComponent<EnemyTuner>();
    Step();
    enemy->chaseLoseTime = 7;
    enemy->viewDistance = 20;
    tuner->Btn_Save();
    // The live values are set back after saving, so the 7 and 20 checked below can only have come
    // from the store.
    enemy->chaseLoseTime = 3;
    enemy->viewDistance = 12;
    GameObject* go = GameObject::Create("Tuner2");
    auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
    // Widens the range so that 20 fits and the slider shows the loaded value unclamped.
    slider->maxValue = 50;
    auto* second = go->AddComponent<EnemyTuner>();
    // Wired before the Step() in which the second tuner starts, since that is when the loaded
    // values are shown.
    second->s_viewDistance = slider;
    Step();
    EXPECT_FLOAT_EQ(enemy->chaseLoseTime, 7.0f);
    EXPECT_FLOAT_EQ(enemy->viewDistance, 20.0f);
    EXPECT_FLOAT_EQ(slider->value, 20.0f);
}

TEST_F(Tuner, ADamagedStoredTuningIsIgnoredAndKept) {
    // Stored before the tuner exists, so its start meets the damaged record.
    engine::Prefs::SetString(EnemyTuner::KEY, "{\"viewDistance\": \"far\"}");
    GameObject::Create("Tuner")->AddComponent<EnemyTuner>();
    Step();
    EXPECT_FLOAT_EQ(enemy->viewDistance, 12.0f);
    // A failed read must not write the defaults back over the stored text.
    EXPECT_EQ(engine::Prefs::GetString(EnemyTuner::KEY), "{\"viewDistance\": \"far\"}");
}

}  // namespace
}  // namespace enemytest
