/*
 * Feeds the frame loop frames of a fixed length and checks the counter's reading, first over a
 * range of rates and speeds, then across a stretch with time stopped. Run sets the time scale and
 * leaves it set, so each stretch passes its own speed.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "services/QMXCounterFps.h"
#include "support/EngineFixture.h"

namespace {

class QMXCounterFpsTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    // Runs frames of the given real duration at a speed until seconds of real time have passed.
    static void Run(float frameSeconds, float speed, float seconds) {
        Engine::Time::SetTimeScale(speed);
        // Rounding to the nearest frame keeps a quotient just under a whole number from losing
        // one: 0.4 s at 1/60 s is 24 frames.
        for (int i = 0; i < int(seconds / frameSeconds + 0.5f); ++i) Engine::Runtime::Frame(frameSeconds);
    }
};

TEST_F(QMXCounterFpsTest, ReadsTheRealFrameRateAtAnySpeedClampedTo300) {
    struct Case {
        float framesPerSecond;
        float speed;
        const char* reading;
    };
    for (Case c : {Case{60, 1, "60"}, Case{60, 0.5f, "60"}, Case{59.99f, 1, "59"}, Case{300.4f, 1, "300"},
                   Case{1000, 1, "300"}, Case{9, 1, "09"}, Case{144, 2, "144"}}) {
        SCOPED_TRACE(testing::Message() << c.framesPerSecond << " fps at speed " << c.speed);
        auto* counter = Engine::GameObject::Create("QMXCounterFps")->AddComponent<QMXCounterFps>();
        EXPECT_EQ(counter->_stringFPS, "");  // before the first interval ends
        Run(1 / c.framesPerSecond, c.speed, 2);
        EXPECT_EQ(counter->_stringFPS, c.reading);
        // A reboot gives the next case a fresh engine; counter must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(QMXCounterFpsTest, AStretchAtSpeedZeroReadsZeroOnceTheSpeedReturns) {
    auto* counter = Engine::GameObject::Create("QMXCounterFps")->AddComponent<QMXCounterFps>();
    auto* label = Engine::GameObject::Create("FpsText")->AddComponent<Engine::Text>();
    counter->_text = label;
    Run(1 / 60.0f, 1, 1);
    EXPECT_EQ(counter->_stringFPS, "60");
    EXPECT_EQ(label->text(), "60");
    Run(1 / 60.0f, 0, 1);
    EXPECT_EQ(counter->_stringFPS, "60");  // no interval ends at speed 0
    // The interval left open by the 60 stopped frames ends within these 24 and reads 00; the next
    // 24 bring 60 back.
    Run(1 / 60.0f, 1, 0.4f);
    EXPECT_EQ(counter->_stringFPS, "00");
    EXPECT_EQ(counter->_currentFPS, 0);
    EXPECT_EQ(label->text(), "00");
    Run(1 / 60.0f, 1, 0.4f);
    EXPECT_EQ(counter->_stringFPS, "60");
}

}  // namespace
