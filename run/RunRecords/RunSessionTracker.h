// RunSessionTracker: a small record of finished runs on the device: the last run ("RUN_LAST_JSON"),
// the last 30 runs oldest first ("RUN_HISTORY_JSON") and the best run score ("RUN_HIGHSCORE").
// A record holds why the run ended, its difficulty, when it ended (UTC ticks), its length in real
// seconds, the wallet at its start and end, and a score of 100/150/200 by length plus ten per coin
// gained. The first instance survives scene changes. A history that cannot be read is kept under a
// backup key and a new one is started.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

class RunSessionTracker : public engine::Behaviour {
public:
    static constexpr const char* KEY_LAST = "RUN_LAST_JSON";
    static constexpr const char* KEY_HIST = "RUN_HISTORY_JSON";
    static constexpr const char* KEY_HISCORE = "RUN_HIGHSCORE";
    static constexpr size_t MAX_HIST = 30;

    struct RunResult {
        std::string reason;
        std::string difficulty;
        int64_t utcTicks = 0;
        float timeSec = 0;  // real seconds
        int32_t coinsStart = 0;
        int32_t coinsEnd = 0;
        int32_t coinsGained = 0;
        int32_t score = 0;
        bool operator==(const RunResult&) const = default;
    };
    struct RunHistory {
        std::vector<RunResult> entries;
    };

    static engine::Ref<RunSessionTracker> Instance;

    void BeginRun(std::string difficultyName);
    // Ends the run (begun or not), writes the record, the history and the best score, flushes.
    RunResult FinishAndPersist(std::string_view reason);
    bool IsStarted() const { return started_; }
    const std::string& Difficulty() const { return difficulty_; }
    static int32_t ComputeScore(int32_t coins, float timeSec);
    static std::optional<RunResult> GetLastRun();
    static int32_t GetHighScore();
    // The stored history; empty when absent. Damaged text is kept under a backup key first.
    static RunHistory LoadHistory();

    static std::string ToJson(const RunResult& r);
    static std::string ToJson(const RunHistory& h);
    static std::optional<RunResult> RunResultFromJson(std::string_view text);
    static std::optional<RunHistory> RunHistoryFromJson(std::string_view text);

    void Awake() override;
    void OnDestroy() override;

private:
    bool started_ = false;
    double runStartRealtime_ = 0;  // real seconds since the application started
    int32_t coinsAtStart_ = 0;
    std::string difficulty_;
};
