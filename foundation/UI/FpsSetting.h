// FpsSetting: the stored on/off setting of the frames-per-second display. Stored as an integer
// under KEY; 1 is on, and a missing value counts as on (any other number is off).
#pragma once

class FpsSetting {
public:
    static constexpr const char* KEY = "ui.fps.enabled";

    static bool Enabled();
    // Stores 1 or 0 and flushes the store.
    static void SetEnabled(bool enabled);
};
