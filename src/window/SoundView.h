#pragma once

// The main window's two sounds: the short beep for a received value and a
// written record, and the buzzer for a value outside its tolerance. The
// buzzer plays asynchronously on a player of its own, so that it never cuts
// the voice read-out.

namespace davro {

class TSoundView {
public:
    virtual ~TSoundView() = default;

    virtual void MessageBeep() = 0;
    virtual void PlayBuzzer() = 0;
};

} // namespace davro
