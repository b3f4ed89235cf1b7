#pragma once

// Calling a callback field that its owner may have left empty.

#include <utility>

namespace davro {

// Calls callback with args when it is set; an empty callback does nothing.
// The call goes through a copy, so that the callback may refill or clear its
// own field while it runs.
template <typename Callback, typename... Args>
void CallIfSet(const Callback &callback, Args &&...args)
{
    const Callback call = callback;
    if (call)
        call(std::forward<Args>(args)...);
}

} // namespace davro
