/*
 * Goes straight to the preference store on each call and caches nothing.
 */
#include "foundation/UI/FpsSetting.h"

#include "engine/core/Prefs.h"

bool FpsSetting::Enabled() {
    return engine::Prefs::GetInt(KEY, 1) == 1;
}

void FpsSetting::SetEnabled(bool enabled) {
    engine::Prefs::SetInt(KEY, enabled ? 1 : 0);
    engine::Prefs::Save();
}
