/*
 * Pins down how CallIfSet treats a callback held in a std::function: an empty one is skipped, a
 * set one gets its arguments forwarded, move-only ones included. The last two tests let the
 * callback overwrite the field it is called through.
 */
#include "model/CallIfSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace davro;

namespace {

TEST(CallIfSet, AnEmptyCallbackIsSkipped)
{
    const std::function<void(int)> empty;
    CallIfSet(empty, 3); // nothing to call, nothing fails
}

TEST(CallIfSet, PassesTheArgumentsOn)
{
    std::vector<std::string> seen;
    const std::function<void(int, const std::string &, std::unique_ptr<int>)> callback =
        [&seen](int number, const std::string &text, std::unique_ptr<int> owned) {
            seen.push_back(std::to_string(number) + text + std::to_string(*owned));
        };
    CallIfSet(callback, 7, std::string(" and "), std::make_unique<int>(8));
    EXPECT_EQ(seen, std::vector<std::string>{"7 and 8"});
}

// The owner's field is often changed by the very call it makes: the call
// must run to its end on what it captured.
TEST(CallIfSet, ACallbackMayClearItsOwnField)
{
    auto captured = std::make_shared<int>(5);
    const std::weak_ptr<int> watch = captured;
    std::function<void()> field;
    bool capturesLivedOn = false;
    // The move leaves the lambda with the only strong reference, so watch expires as soon as no
    // copy of the callback is left.
    field = [&field, &watch, &capturesLivedOn, captured = std::move(captured)] {
        field = nullptr;
        capturesLivedOn = !watch.expired() && *captured == 5;
    };
    CallIfSet(field);
    EXPECT_TRUE(capturesLivedOn);
    EXPECT_FALSE(field);
    EXPECT_TRUE(watch.expired()) << "nothing is kept once the call is over";
}

TEST(CallIfSet, ACallbackMayRefillItsOwnField)
{
    std::vector<int> calls;
    std::function<void(int)> field;
    // The first call records 1 and swaps the field, the second runs the replacement and records 2
    // * 10 = 20.
    field = [&field, &calls](int value) {
        field = [&calls](int next) { calls.push_back(next * 10); };
        calls.push_back(value);
    };
    CallIfSet(field, 1);
    CallIfSet(field, 2);
    EXPECT_EQ(calls, (std::vector<int>{1, 20}));
}

} // namespace
