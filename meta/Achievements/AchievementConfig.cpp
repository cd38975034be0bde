/*
 * Supplies the data side of achievements: the reflected fields of a definition, the text names of
 * the measured types, the default list and a pass that makes ids distinct. Ids must differ because
 * progress, claims and list rows are all looked up by id.
 */
#include "meta/Achievements/AchievementConfig.h"

#include "engine/core/Reflection.h"

using namespace engine;

void AchievementConfig::Reflect(StructBuilder<AchievementConfig>& s) {
    // Ties each quoted name to a member; a member added to the struct needs its own line here to
    // be part of the reflected data.
    s.Field("id", &AchievementConfig::id);
    s.Field("title", &AchievementConfig::title);
    s.Field("description", &AchievementConfig::description);
    s.Field("goal", &AchievementConfig::goal);
    s.Field("rewardCoins", &AchievementConfig::rewardCoins);
    s.Field("type", &AchievementConfig::type);
    s.Field("mode", &AchievementConfig::mode);
}

const std::vector<std::pair<std::string, AchievementType>>& engine::EnumNames<AchievementType>::Get() {
    // Built once, on the first call, so the returned reference stays valid. A new enumerator needs
    // an entry here as well as in the enum.
    static const std::vector<std::pair<std::string, AchievementType>> names{
        {"Sessions", AchievementType::Sessions},
        {"ModePlays", AchievementType::ModePlays},
        {"InvisibilityUses", AchievementType::InvisibilityUses},
        {"EnemyStuns", AchievementType::EnemyStuns},
        {"DaysLost", AchievementType::DaysLost},
        {"CumulativeMinutes", AchievementType::CumulativeMinutes},
        {"FirstWin", AchievementType::FirstWin},
        {"WinsOnZor", AchievementType::WinsOnZor},
        {"CoinsCollected", AchievementType::CoinsCollected},
        {"CoinsConverted", AchievementType::CoinsConverted},
        {"UpgradesTotal", AchievementType::UpgradesTotal}};
    return names;
}

std::vector<AchievementConfig> DefaultAchievementConfigs() {
    using T = AchievementType;
    using M = DifficultyMode;
    // Values are matched to the struct by position: id, title, description, goal, reward coins,
    // type, mode. PLAY_5 thus asks for 5 sessions and pays 20 coins. Reordering the struct's
    // members would break or silently change these rows. Vurlo is just the filler for types that
    // ignore the mode.
    return {
        {"PLAY_1", "İlk Oturum", "Oyuna 1 kez gir.", 1, 10, T::Sessions, M::Vurlo},
        {"PLAY_5", "Sıkı Isınma", "Toplam 5 oturum.", 5, 20, T::Sessions, M::Vurlo},
        {"PLAY_20", "Düzenli Oyuncu", "Toplam 20 oturum.", 20, 50, T::Sessions, M::Vurlo},
        {"MODE_HAYALET_1", "Hayalet Denemesi", "Hayalet modunu oyna.", 1, 30, T::ModePlays, M::Hayalet},
        {"MODE_VURLO_1", "Vurloyle Randevu", "Vurlo modunu oyna.", 1, 30, T::ModePlays, M::Vurlo},
        {"INVIS_5", "Görünmez Öğrenci", "5 kez görünmez ol.", 5, 20, T::InvisibilityUses, M::Vurlo},
        {"INVIS_20", "Ninja", "20 kez görünmez ol.", 20, 50, T::InvisibilityUses, M::Vurlo},
        {"STUN_5", "Işık Şoku", "5 düşmanı fenerle sersemlet.", 5, 20, T::EnemyStuns, M::Vurlo},
        {"STUN_20", "Elektrikçi", "20 sersemletme.", 20, 50, T::EnemyStuns, M::Vurlo},
        {"DAYS_5", "Zor Günler", "Toplam 5 gün kaybet.", 5, 10, T::DaysLost, M::Vurlo},
        {"MIN_30", "Yarım Saat", "Toplam 30 dakika oyna.", 30, 20, T::CumulativeMinutes, M::Vurlo},
        {"MIN_120", "Maraton", "Toplam 120 dakika oyna.", 120, 50, T::CumulativeMinutes, M::Vurlo},
        {"COIN_GET_100", "İlk Servet", "100 altın topla.", 100, 10, T::CoinsCollected, M::Vurlo},
        {"COIN_GET_1000", "Kumbara", "1000 altın topla.", 1000, 30, T::CoinsCollected, M::Vurlo},
        {"COIN_XCHG_1000", "Akıllı Yatırım", "1000 altını puana çevir.", 1000, 30, T::CoinsConverted,
         M::Vurlo},
        {"COIN_XCHG_10000", "Büyük Dönüşüm", "10000 altını puana çevir.", 10000, 100, T::CoinsConverted,
         M::Vurlo},
        {"UP_TOTAL_5", "İlk Gelişim", "Toplam 5 seviye yükselt.", 5, 30, T::UpgradesTotal, M::Vurlo},
        {"UP_TOTAL_15", "Usta Avcı", "Toplam 15 seviye yükselt.", 15, 80, T::UpgradesTotal, M::Vurlo},
        {"WIN_FIRST", "İlk Zafer", "İlk kez kazan.", 1, 40, T::FirstWin, M::Vurlo},
        {"WIN_ZOR_1", "Zor\u2019un Efendisi", "Zor modda kazan.", 1, 60, T::WinsOnZor, M::Zor},
    };
}

void MakeAchievementIdsUnique(std::vector<AchievementConfig>& configs) {
    // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping the unsigned
    // size round.
    for (size_t i = 0; i + 1 < configs.size(); ++i)
        for (size_t j = i + 1; j < configs.size(); ++j)
            if (configs[j].id == configs[i].id) configs[j].id += "_DUP" + std::to_string(j);
}
