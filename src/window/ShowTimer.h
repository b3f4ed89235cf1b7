#pragma once

// One of the main window's display timers (receive icon, record icon,
// command history). Arming sets the start flag; the next tick loads the
// count from the time, and every tick counts it down until it runs out. A
// new arming restarts the count; a count of -1 is stopped.

namespace davro {

struct TShowTimer {
    int type = 0;   // what the timer shows (an icon code), where it matters
    int count = -1; // milliseconds left; -1 stopped
    int time = 0;   // milliseconds from an arming to the expiry
    bool start_flg = false;

    void Arm(int showType, int showTime)
    {
        type = showType;
        time = showTime;
        start_flg = true;
    }

    // One tick of elapsedMs; true when the timer ran out on it.
    bool Tick(int elapsedMs)
    {
        if (start_flg) {
            count = time;
            start_flg = false;
        }
        if (count <= 0)
            return false;
        count -= elapsedMs;
        if (count > 0)
            return false;
        count = -1;
        return true;
    }

    // Whether a tick still has something to do: armed or counting down.
    bool Running() const { return start_flg || count > 0; }
};

} // namespace davro
